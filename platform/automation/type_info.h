#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/dispatch.h"
#include "platform/automation/guid.h"
#include "platform/automation/hresult.h"
#include "platform/automation/unknown.h"
#include "platform/automation/var_type.h"

namespace movalt::automation {

// The identifier under which GetDocumentation describes the type itself rather than a member.
inline constexpr DispId MEMBERID_NIL = -1;

// The kind of a member in type information.
enum InvokeKind : uint16_t {
    INVOKE_FUNC = 1,
    INVOKE_PROPERTYGET = 2,
    INVOKE_PROPERTYPUT = 4,
    INVOKE_PROPERTYPUTREF = 8,
};

// Flags of a parameter: the directions, and whether a caller may leave it out.
enum ParamFlags : uint16_t {
    PARAMFLAG_NONE = 0,
    PARAMFLAG_FIN = 1,
    PARAMFLAG_FOUT = 2,
    PARAMFLAG_FLCID = 4,
    PARAMFLAG_FRETVAL = 8,
    PARAMFLAG_FOPT = 16,
    PARAMFLAG_FHASDEFAULT = 32,
};

enum VarFlags : uint16_t {
    VARFLAG_NONE = 0,
    VARFLAG_FREADONLY = 1,
};

enum TypeKind : uint16_t {
    TKIND_ENUM = 0,
    TKIND_RECORD = 1,
    TKIND_MODULE = 2,
    TKIND_INTERFACE = 3,
    TKIND_DISPATCH = 4,
    TKIND_COCLASS = 5,
};

// A type in type information: a VARTYPE (flags such as VT_BYREF or VT_ARRAY included) and, for
// VT_PTR, the VARTYPE it points to (VT_EMPTY when the information does not say).
struct TypeDescription {
    uint16_t type = VT_EMPTY;
    uint16_t pointedTo = VT_EMPTY;
};

struct ParameterDescription {
    TypeDescription type;
    uint16_t flags = PARAMFLAG_NONE;
};

// A method or a property accessor. Parameter names are given by GetNames, not here.
struct FunctionDescription {
    DispId id = DISPID_UNKNOWN;
    InvokeKind invokeKind = INVOKE_FUNC;
    std::vector<ParameterDescription> parameters;
    // How many of the parameters (the last ones) a caller may leave out.
    int16_t optionalCount = 0;
    TypeDescription returnType;
};

// A property described as a data member.
struct VariableDescription {
    DispId id = DISPID_UNKNOWN;
    TypeDescription type;
    uint16_t flags = VARFLAG_NONE;
};

struct TypeAttributes {
    Guid id;
    TypeKind kind = TKIND_DISPATCH;
    // cFuncs and cVars: how many FunctionDescriptions and VariableDescriptions the type has.
    uint16_t functionCount = 0;
    uint16_t variableCount = 0;
};

// The name and help texts of a type or a member. Texts are UTF-8; an absent one is empty.
struct Documentation {
    std::string name;
    std::string docString;
    uint32_t helpContext = 0;
    std::string helpFile;
};

// The description of one automation class: its methods and properties, their parameters and
// types and their documentation, as a client reads them to list, call and wrap members.
class ITypeInfo : public IUnknown {
public:
    virtual HRESULT GetTypeAttr(TypeAttributes& attributes) = 0;
    // TYPE_E_ELEMENTNOTFOUND for an index not below functionCount / variableCount.
    virtual HRESULT GetFuncDesc(uint32_t index, FunctionDescription& description) = 0;
    virtual HRESULT GetVarDesc(uint32_t index, VariableDescription& description) = 0;
    // The member's name, then the names of its parameters, at most maxNames of them.
    // TYPE_E_ELEMENTNOTFOUND for an unknown identifier.
    virtual HRESULT GetNames(DispId member, uint32_t maxNames, std::vector<std::string>& names) = 0;
    // The type's (MEMBERID_NIL) or a member's documentation. TYPE_E_ELEMENTNOTFOUND for an
    // unknown identifier.
    virtual HRESULT GetDocumentation(DispId member, Documentation& documentation) = 0;
    // The identifiers of a member's name and of its parameters' names, as IDispatch::GetIDsOfNames.
    virtual HRESULT GetIDsOfNames(std::span<const std::string_view> names, std::span<DispId> ids) = 0;
};

}  // namespace movalt::automation
