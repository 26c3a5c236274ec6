#include "platform/automation/dispatch_object.h"

#include <exception>
#include <new>

#include "platform/automation/dispatch_error.h"
#include "platform/text.h"

namespace movalt::automation {

namespace {

void describe(ExceptionInfo* exception, const AutomationClass& description, HRESULT scode, uint16_t code,
              const std::string& text)
{
    if (!exception) return;
    *exception = ExceptionInfo{};
    exception->source = description.name();
    exception->description = text;
    // A server's own code and an HRESULT are alternatives: the code wins when there is one.
    exception->code = code;
    exception->scode = code != 0 ? S_OK : scode;
}

// The index of the named DISPID_PROPERTYPUT argument, or none.
std::optional<size_t> putValueIndex(const DispatchParameters& parameters)
{
    for (size_t k = 0; k < parameters.namedIds.size(); ++k)
        if (parameters.namedIds[k] == DISPID_PROPERTYPUT) return k;
    return std::nullopt;
}

}  // namespace

DispatchObject::DispatchObject(std::shared_ptr<const AutomationClass> description)
    : description_(std::move(description))
{
}

unsigned long DispatchObject::AddRef()
{
    return ++references_;
}

unsigned long DispatchObject::Release()
{
    const unsigned long left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT DispatchObject::GetTypeInfoCount(uint32_t& count)
{
    count = 1;
    return S_OK;
}

HRESULT DispatchObject::GetTypeInfo(uint32_t index, LocaleId, ITypeInfo** info)
{
    if (!info) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    *info = makeTypeInfo(description_).detach();
    return S_OK;
}

HRESULT DispatchObject::GetIDsOfNames(std::span<const std::string_view> names, LocaleId, std::span<DispId> ids)
{
    return idsOfNames(*description_, names, ids);
}

HRESULT idsOfNames(const AutomationClass& description, std::span<const std::string_view> names,
                   std::span<DispId> ids)
{
    if (names.empty() || ids.size() < names.size()) return E_INVALIDARG;
    for (auto& id : ids) id = DISPID_UNKNOWN;
    const auto* member = description.find(names[0]);
    if (!member) return DISP_E_UNKNOWNNAME;
    ids[0] = member->id;
    HRESULT result = S_OK;
    for (size_t i = 1; i < names.size(); ++i) {
        for (size_t p = 0; p < member->parameters.size(); ++p)
            if (platform::equalsNoCase(member->parameters[p].name, names[i])) ids[i] = static_cast<DispId>(p);
        if (ids[i] == DISPID_UNKNOWN) result = DISP_E_UNKNOWNNAME;
    }
    return result;
}

HRESULT DispatchObject::Invoke(DispId id, LocaleId, uint16_t flags, const DispatchParameters& parameters,
                               Variant* result, ExceptionInfo* exception, uint32_t* argumentError)
{
    const auto* member = description_->find(id);
    if (!member) return DISP_E_MEMBERNOTFOUND;
    uint32_t errorIndex = 0;
    // Only the failures that concern one argument name it.
    auto reportIndex = [&](HRESULT code) {
        if (argumentError && (code == DISP_E_TYPEMISMATCH || code == DISP_E_OVERFLOW || code == DISP_E_PARAMNOTFOUND ||
                              code == DISP_E_PARAMNOTOPTIONAL))
            *argumentError = errorIndex;
        return code;
    };
    // Held for the call, so that a member that lets go of the last other reference to its own
    // object (a Close, a Quit) still returns through a live object.
    const Ref<DispatchObject> keepAlive(this);
    try {
        CallArguments arguments;
        if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
            if (member->isMethod || !member->write) return DISP_E_MEMBERNOTFOUND;
            const auto valueIndex = putValueIndex(parameters);
            if (!valueIndex) return DISP_E_PARAMNOTFOUND;
            if (const HRESULT bound = arguments.bind(member->parameters, parameters, true, errorIndex); failed(bound))
                return reportIndex(bound);
            Variant value;
            if (failed(convertArgument(parameters.arguments[*valueIndex], member->type, value))) {
                errorIndex = static_cast<uint32_t>(*valueIndex);
                return reportIndex(DISP_E_TYPEMISMATCH);
            }
            member->write(*this, arguments, value);
            return S_OK;
        }
        if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) return DISP_E_MEMBERNOTFOUND;
        if (const HRESULT bound = arguments.bind(member->parameters, parameters, false, errorIndex); failed(bound))
            return reportIndex(bound);
        Variant value = member->read(*this, arguments);
        if (result) *result = std::move(value);
        return S_OK;
    } catch (const DispatchError& error) {
        describe(exception, *description_, error.scode(), error.code(), error.what());
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception& error) {
        describe(exception, *description_, E_FAIL, 0, error.what());
    } catch (...) {
        describe(exception, *description_, E_FAIL, 0, "unexpected failure in " + member->name);
    }
    return DISP_E_EXCEPTION;
}

}  // namespace movalt::automation
