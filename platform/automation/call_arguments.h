#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/automation/dispatch.h"
#include "platform/automation/variant.h"

namespace movalt::automation {

struct ParameterDefinition;

// The arguments of one call as a member's code sees them: in the order of its parameters, each
// converted to its parameter's declared type before the code runs (a VT_VARIANT parameter takes
// the value as given), by-reference ones bound to the caller's value, optional ones that the
// caller left out marked as not given.
class CallArguments {
public:
    // Binds the caller's arguments to the parameters; with ignorePutValue the named
    // DISPID_PROPERTYPUT argument is left to the caller. On failure answers the HRESULT for Invoke and
    // sets argumentError, where it applies, to the index into parameters.arguments of the argument at
    // fault: DISP_E_BADPARAMCOUNT (too many or a required one absent), DISP_E_PARAMNOTOPTIONAL (a
    // required one passed as missing), DISP_E_PARAMNOTFOUND (an unknown or repeated named
    // argument), DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW (a value that does not convert, a by-value
    // argument for a by-reference parameter).
    HRESULT bind(const std::vector<ParameterDefinition>& definitions, const DispatchParameters& parameters,
                 bool ignorePutValue, uint32_t& argumentError);

    size_t size() const { return values_.size(); }
    bool given(size_t index) const { return !values_[index].isMissing(); }
    // The converted value (Variant::missing() when not given; for a by-reference parameter the
    // caller's value as it is).
    const Variant& operator[](size_t index) const { return values_[index].dereferenced(); }
    // The caller's own value behind a by-reference parameter, to read and replace.
    Variant& reference(size_t index) { return *values_[index].referenced(); }

    // The payload of a parameter declared with that type, or the fallback when it was not given.
    int32_t int32(size_t index, int32_t fallback = 0) const;
    double real(size_t index, double fallback = 0.0) const;
    bool boolean(size_t index, bool fallback = false) const;
    std::string text(size_t index, const std::string& fallback = {}) const;

private:
    std::vector<Variant> values_;
};

// Converts a value to a declared type, reading through a by-reference value; VT_VARIANT keeps it.
HRESULT convertArgument(const Variant& value, uint16_t declaredType, Variant& converted);

}  // namespace movalt::automation
