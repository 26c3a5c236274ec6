// Binding, name lookup, invocation and the type-information queries of the automation client.
#include "engine/automation/automation_object.h"

#include <cinttypes>
#include <cstdio>

#include "engine/automation/return_kind.h"
#include "engine/run_time_errors.h"
#include "engine/values/carray.h"
#include "engine/values/cstring.h"
#include "platform/automation/automation_exception.h"
#include "platform/automation/create_object.h"
#include "platform/automation/type_info.h"
#include "platform/text.h"

using namespace movalt::automation;

void TautoObj::forgetMembers()
{
    // Names and kinds learnt from one server say nothing of another.
    methodNames_.clear();
    ids_.clear();
}

void TautoObj::Bind(const ClassId& classId)
{
    bindFailed_ = false;
    void* object = nullptr;
    // A call that succeeds but gives no object counts as a failure too.
    if (failed(createInstance(classId, IID_IDispatch, &object)) || !object) {
        bindFailed_ = true;
        return;
    }
    // The pointer comes with a reference already counted for the caller, so it is adopted, not
    // counted again.
    Bind(Ref<IDispatch>::adopt(static_cast<IDispatch*>(object)));
}

void TautoObj::Bind(Ref<IDispatch> dispatch)
{
    bindFailed_ = false;
    // Compared before the assignment, while the old binding is still known. Binding the same
    // object again keeps the learnt names and identifiers.
    if (dispatch_ != dispatch) forgetMembers();
    dispatch_ = std::move(dispatch);
}

void TautoObj::Bind(const Variant& value, bool failedCall)
{
    bindFailed_ = false;
    const Variant& v = value.dereferenced();
    if (failedCall || v.type() == VT_EMPTY) {
        Bind(Ref<IDispatch>());
        // Set after the inner Bind, which clears the mark.
        bindFailed_ = failedCall;
        return;
    }
    // Only a dispatch interface is taken: a VT_UNKNOWN object is refused as well, and so is a null
    // dispatch pointer.
    if (v.type() != VT_DISPATCH || !v.object()) throw AutomationException(AutomationException::cannotConvert);
    Bind(Ref<IDispatch>(static_cast<IDispatch*>(v.object())));
}

bool TautoObj::MyLookup(std::string_view name, DispId& id)
{
    id = 0;
    if (!dispatch_) throw AutomationException(AutomationException::notBound);
    // The comparison ignores case, so once "Visible" is known, "VISIBLE" is answered without
    // asking the server.
    for (const auto& [known, knownId] : ids_)
        if (movalt::platform::equalsNoCase(known, name)) {
            id = knownId;
            return true;
        }
    const std::string_view names[] = {name};
    if (failed(dispatch_->GetIDsOfNames(names, language_, {&id, 1}))) {
        if (report_) _ctRunTimeError(("COM Error calling : " + std::string(name)).c_str());
        // A name that was not found is not remembered, so the next lookup asks the server again.
        return false;
    }
    ids_.emplace_back(name, id);
    return true;
}

namespace {

// The member's identifier as messages print it: decimal, then the 32-bit pattern in hexadecimal.
std::string idText(DispId id)
{
    // For example -4 becomes "-4/FFFFFFFC". The longest text, "-2147483648/80000000", has 20
    // characters and fits.
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId32 "/%" PRIX32, id, static_cast<uint32_t>(id));
    return text;
}

std::string hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%" PRIX32, value);
    return text;
}

std::string invokeFailureText(HRESULT result, DispId id, const ExceptionInfo& exception, uint32_t argumentError)
{
    switch (result) {
    case DISP_E_EXCEPTION:
        // A server describes its error by either wCode or scode; a wCode other than zero is the
        // one shown.
        return "COM Error - Exception -\nInvoke ID= " + idText(id) + " (" + exception.description + ") " +
               (exception.code != 0 ? "wCode=" + hex(exception.code)
                                    : "scode=" + hex(static_cast<uint32_t>(exception.scode)));
    // The index counts the arguments as they were passed, last one first: with three arguments of
    // a method, index 0 is the third.
    case DISP_E_TYPEMISMATCH:
        return "COM Error - Type Mismatch -\nInvoke ID= " + idText(id) + ", arg Index:" + std::to_string(argumentError);
    case DISP_E_PARAMNOTFOUND:
        return "COM Error - Parameter not found -\nInvoke ID= " + idText(id) +
               ", arg Index:" + std::to_string(argumentError);
    default: return "COM Error - Invoke Id= " + idText(id);
    }
}

// Gives the empty text when the type information has no documentation for the member.
std::string memberName(ITypeInfo& info, DispId id)
{
    Documentation documentation;
    return failed(info.GetDocumentation(id, documentation)) ? std::string() : std::move(documentation.name);
}

}  // namespace

const Variant* TautoObj::MyInvoke(uint16_t flags, std::span<Variant> slots, DispId id)
{
    if (!dispatch_) throw AutomationException(AutomationException::notBound);
    const bool put = (flags & putKind) != 0;
    static constexpr DispId propertyPut[] = {DISPID_PROPERTYPUT};
    DispatchParameters parameters;
    // A put sends all slots, and the named identifier marks the first one, slot 0, as the new
    // value. Other calls leave slot 0 out, because it receives the result.
    if (put) {
        parameters.arguments = slots;
        parameters.namedIds = propertyPut;
    } else {
        parameters.arguments = slots.subspan(1);
    }
    Variant* result = put || (flags & noResult) ? nullptr : &slots[0];
    // Emptied first, so that a value left in the slot cannot be taken for the result of this call.
    if (result) *result = Variant();
    ExceptionInfo exception;
    uint32_t argumentError = 0;
    // The mask keeps the three invocation kinds and drops noResult, which is a mark of this class
    // and not for the server.
    const HRESULT outcome =
        dispatch_->Invoke(id, language_, static_cast<uint16_t>(flags & 7), parameters, result, &exception, &argumentError);
    // Puts and calls without a result also return slot 0: there the pointer only says that the
    // call succeeded.
    if (!failed(outcome)) return &slots[0];
    _ctRunTimeError(invokeFailureText(outcome, id, exception, argumentError).c_str());
    return nullptr;
}

// Gives an empty reference when nothing is bound, the query fails or the server has no type
// information, so callers need a single test.
Ref<ITypeInfo> TautoObj::typeInfo() const
{
    ITypeInfo* info = nullptr;
    if (!dispatch_ || failed(dispatch_->GetTypeInfo(0, language_, &info)) || !info) return {};
    return Ref<ITypeInfo>::adopt(info);
}

void TautoObj::CheckInterface(int32_t& methods, int32_t& properties) const
{
    // Set before anything can fail. Without type information both counts stay 0, which puts every
    // index out of range for the functions below.
    methods = properties = 0;
    TypeAttributes attributes;
    const Ref<ITypeInfo> info = typeInfo();
    if (!info || failed(info->GetTypeAttr(attributes))) return;
    methods = attributes.functionCount;
    properties = attributes.variableCount;
}

std::string TautoObj::GetFunctionName(int32_t index) const
{
    int32_t methods = 0, properties = 0;
    CheckInterface(methods, properties);
    const Ref<ITypeInfo> info = typeInfo();
    FunctionDescription function;
    // The order matters: the pointer is tested before it is used, and a negative index is refused
    // before the cast would turn it into a large unsigned number.
    if (!info || index < 0 || index >= methods || failed(info->GetFuncDesc(static_cast<uint32_t>(index), function)))
        return {};
    return memberName(*info, function.id);
}

std::string TautoObj::GetVariableName(int32_t index) const
{
    int32_t methods = 0, properties = 0;
    CheckInterface(methods, properties);
    const Ref<ITypeInfo> info = typeInfo();
    VariableDescription variable;
    if (!info || index < 0 || index >= properties || failed(info->GetVarDesc(static_cast<uint32_t>(index), variable)))
        return {};
    // The description gives only the member's identifier; the name comes from a second query with
    // it.
    return memberName(*info, variable.id);
}

int32_t TautoObj::GetFunctionDesc(int32_t index) const
{
    int32_t methods = 0, properties = 0;
    CheckInterface(methods, properties);
    const Ref<ITypeInfo> info = typeInfo();
    FunctionDescription function;
    if (!info || index < 0 || index >= methods || failed(info->GetFuncDesc(static_cast<uint32_t>(index), function)))
        return -1;
    // The kind comes from the declared return type alone; the method is not called.
    return movalt::automation_client::returnKind(function.returnType.type);
}

std::vector<std::string> TautoObj::functionNames() const
{
    int32_t methods = 0, properties = 0;
    CheckInterface(methods, properties);
    std::vector<std::string> names;
    // A method whose name cannot be had still adds an empty text, so position i in the list stays
    // the method's index in the type information.
    for (int32_t i = 0; i < methods; ++i) names.push_back(GetFunctionName(i));
    return names;
}

void TautoObj::GetFunctionList(CArray& names) const
{
    // The names replace what the script's array held; without type information it ends up empty.
    names.clear();
    for (const std::string& name : functionNames()) names.add(movalt::values::makeValue<CString>(name));
}
