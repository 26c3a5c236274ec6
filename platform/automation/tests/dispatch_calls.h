#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/dispatch.h"
#include "platform/automation/ref.h"
#include "platform/automation/variant.h"

namespace movalt::automation::testing {

// What one call through a dispatch interface answered.
struct CallOutcome {
    HRESULT code = E_UNEXPECTED;
    Variant value;
    ExceptionInfo exception;
    uint32_t argumentError = 0xFFFFFFFF;
};

// Looks the member up and calls it as a client does, with the arguments given in their natural
// order (the first argument first); a put passes `arguments.back()` as the new value.
inline CallOutcome call(IDispatch* object, std::string_view name, uint16_t flags, std::vector<Variant> arguments = {})
{
    CallOutcome outcome;
    const std::string_view names[] = {name};
    DispId id = DISPID_UNKNOWN;
    outcome.code = object->GetIDsOfNames(names, LOCALE_ENGLISH_US, std::span(&id, 1));
    if (failed(outcome.code)) return outcome;
    std::vector<Variant> packed;
    std::vector<DispId> named;
    if (flags & DISPATCH_PROPERTYPUT) {
        packed.push_back(arguments.back());
        arguments.pop_back();
        named.push_back(DISPID_PROPERTYPUT);
    }
    packed.insert(packed.end(), arguments.rbegin(), arguments.rend());
    outcome.code = object->Invoke(id, LOCALE_ENGLISH_US, flags, {packed, named}, &outcome.value, &outcome.exception,
                                  &outcome.argumentError);
    return outcome;
}

inline Ref<IDispatch> objectOf(const Variant& value)
{
    if (value.type() != VT_DISPATCH) return {};
    return Ref<IDispatch>(static_cast<IDispatch*>(value.object()));
}

}  // namespace movalt::automation::testing
