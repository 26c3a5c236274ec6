#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/automation/hresult.h"
#include "platform/automation/unknown.h"
#include "platform/automation/variant.h"

namespace movalt::automation {

class ITypeInfo;

// Identifies a member of an automation object (or, among the names of one lookup, a parameter).
using DispId = int32_t;
// The language of names and texts; servers of this layer answer every language alike.
using LocaleId = uint32_t;

inline constexpr LocaleId LOCALE_ENGLISH_US = 0x0409;

inline constexpr DispId DISPID_VALUE = 0;
inline constexpr DispId DISPID_UNKNOWN = -1;
// The identifier under which a property put passes its new value as a named argument.
inline constexpr DispId DISPID_PROPERTYPUT = -3;

// What an invocation asks for. A property reader may also be called as a method (both bits
// given), as clients that do not know which a member is do.
enum InvokeFlags : uint16_t {
    DISPATCH_METHOD = 1,
    DISPATCH_PROPERTYGET = 2,
    DISPATCH_PROPERTYPUT = 4,
    DISPATCH_PROPERTYPUTREF = 8,
};

// The arguments of one invocation, laid out as callers of dispatch interfaces lay them out:
// `arguments` holds the named arguments first (arguments[k] belongs to namedIds[k]), then the
// positional ones in reverse order, so that the last element is the first positional argument.
// A property put passes its new value as the named argument DISPID_PROPERTYPUT. An optional
// argument that the caller leaves out is a VT_ERROR of DISP_E_PARAMNOTFOUND; a by-reference
// argument is a VT_BYREF | VT_VARIANT value through which the server writes back.
struct DispatchParameters {
    std::span<Variant> arguments;
    std::span<const DispId> namedIds;

    size_t positionalCount() const { return arguments.size() - namedIds.size(); }
};

// What a server tells about a failure it raises (Invoke answers DISP_E_EXCEPTION): either a
// code of its own (`code`, nonzero) or an HRESULT (`scode`, when `code` is 0), and texts. Texts
// are UTF-8.
struct ExceptionInfo {
    uint16_t code = 0;
    std::string source;
    std::string description;
    std::string helpFile;
    uint32_t helpContext = 0;
    HRESULT scode = S_OK;
};

// The late-bound interface of an automation object: members are found by name and called by
// identifier, with their arguments and result as automation values.
class IDispatch : public IUnknown {
public:
    // How many type descriptions the object gives through GetTypeInfo: 0 or 1.
    virtual HRESULT GetTypeInfoCount(uint32_t& count) = 0;
    // The object's type description; *info holds it with a reference for the caller.
    // DISP_E_BADINDEX for an index other than 0, E_NOTIMPL without type information.
    virtual HRESULT GetTypeInfo(uint32_t index, LocaleId locale, ITypeInfo** info) = 0;

    // Maps names to identifiers, without regard to case: names[0] is a member, names[1...] are
    // parameters of that member (for named arguments). ids has the size of names. On
    // DISP_E_UNKNOWNNAME every name that is not known has DISPID_UNKNOWN.
    virtual HRESULT GetIDsOfNames(std::span<const std::string_view> names, LocaleId locale,
                                  std::span<DispId> ids) = 0;

    // Calls a member. `result` (may be null when none is wanted) receives the value of a get or a
    // method. On DISP_E_EXCEPTION `exception` (may be null) tells the failure. On
    // DISP_E_TYPEMISMATCH and DISP_E_PARAMNOTFOUND `argumentError` (may be null) receives the
    // index into parameters.arguments of the argument at fault. Other failures:
    // DISP_E_MEMBERNOTFOUND, DISP_E_BADPARAMCOUNT, DISP_E_PARAMNOTOPTIONAL, DISP_E_NONAMEDARGS,
    // DISP_E_OVERFLOW.
    virtual HRESULT Invoke(DispId member, LocaleId locale, uint16_t flags,
                           const DispatchParameters& parameters, Variant* result,
                           ExceptionInfo* exception, uint32_t* argumentError) = 0;

    HRESULT QueryInterface(const InterfaceId& id, void** object) override
    {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (id == IID_IDispatch)
            *object = static_cast<IDispatch*>(this);
        else if (id == IID_IUnknown)
            *object = static_cast<IUnknown*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
};

}  // namespace movalt::automation
