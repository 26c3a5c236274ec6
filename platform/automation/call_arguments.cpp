#include "platform/automation/call_arguments.h"

#include "platform/automation/automation_class.h"

namespace movalt::automation {

HRESULT convertArgument(const Variant& value, uint16_t declaredType, Variant& converted)
{
    converted = value.dereferenced();
    if (declaredType == VT_VARIANT) return S_OK;
    return converted.changeType(static_cast<VarType>(declaredType));
}

HRESULT CallArguments::bind(const std::vector<ParameterDefinition>& definitions,
                            const DispatchParameters& parameters, bool ignorePutValue, uint32_t& argumentError)
{
    const auto& arguments = parameters.arguments;
    if (parameters.namedIds.size() > arguments.size()) return E_INVALIDARG;
    const size_t positional = parameters.positionalCount();
    if (positional > definitions.size()) return DISP_E_BADPARAMCOUNT;

    // Where each parameter's argument sits in parameters.arguments.
    constexpr size_t absent = static_cast<size_t>(-1);
    std::vector<size_t> source(definitions.size(), absent);
    for (size_t i = 0; i < positional; ++i) source[i] = arguments.size() - 1 - i;
    for (size_t k = 0; k < parameters.namedIds.size(); ++k) {
        const DispId id = parameters.namedIds[k];
        if (ignorePutValue && id == DISPID_PROPERTYPUT) continue;
        if (id < 0 || static_cast<size_t>(id) >= definitions.size() || source[id] != absent) {
            argumentError = static_cast<uint32_t>(k);
            return DISP_E_PARAMNOTFOUND;
        }
        source[id] = k;
    }

    values_.clear();
    values_.reserve(definitions.size());
    for (size_t i = 0; i < definitions.size(); ++i) {
        const auto& definition = definitions[i];
        const bool optional = (definition.flags & PARAMFLAG_FOPT) != 0;
        if (source[i] == absent) {
            if (!optional) return DISP_E_BADPARAMCOUNT;
            values_.push_back(Variant::missing());
            continue;
        }
        const Variant& argument = arguments[source[i]];
        if (argument.isMissing()) {
            if (!optional) {
                argumentError = static_cast<uint32_t>(source[i]);
                return DISP_E_PARAMNOTOPTIONAL;
            }
            values_.push_back(Variant::missing());
            continue;
        }
        if (definition.type & VT_BYREF) {
            if (!argument.isByReference()) {
                argumentError = static_cast<uint32_t>(source[i]);
                return DISP_E_TYPEMISMATCH;
            }
            values_.push_back(argument);
            continue;
        }
        Variant converted;
        if (const HRESULT result = convertArgument(argument, definition.type, converted); failed(result)) {
            argumentError = static_cast<uint32_t>(source[i]);
            return result == DISP_E_OVERFLOW ? DISP_E_OVERFLOW : DISP_E_TYPEMISMATCH;
        }
        values_.push_back(std::move(converted));
    }
    return S_OK;
}

int32_t CallArguments::int32(size_t index, int32_t fallback) const
{
    return given(index) ? static_cast<int32_t>((*this)[index].integer()) : fallback;
}

double CallArguments::real(size_t index, double fallback) const
{
    return given(index) ? (*this)[index].real() : fallback;
}

bool CallArguments::boolean(size_t index, bool fallback) const
{
    return given(index) ? (*this)[index].integer() != 0 : fallback;
}

std::string CallArguments::text(size_t index, const std::string& fallback) const
{
    return given(index) ? (*this)[index].text() : fallback;
}

}  // namespace movalt::automation
