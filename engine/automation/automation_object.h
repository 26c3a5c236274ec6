#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/values/value_ref.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/guid.h"
#include "platform/automation/ref.h"
#include "platform/automation/variant.h"

class CArray;
class CType;

// The engine's late-bound client of one automation object: it finds members by name, calls them
// with arguments taken from script arrays, converts results to what the caller asks for, reports
// failures as run-time errors and answers questions about the object's type information. A
// Controller value owns one. Everything runs on the thread that evaluates scripts.
//
// Every typed call gives its failure value (0, 0.0, false, the empty text, an empty automation
// value) when the name is unknown, the invocation fails or its result does not convert: a failure
// never reads as a plausible result. Automation exceptions never leave these calls; they are
// reported and end in the failure value.
class TautoObj {
public:
    // Invocation kinds, and the bit that asks for no result.
    static constexpr uint16_t methodKind = 1;
    static constexpr uint16_t getKind = 2;
    static constexpr uint16_t putKind = 4;
    static constexpr uint16_t noResult = 0x8000;

    TautoObj() = default;
    TautoObj(const TautoObj&) = delete;
    TautoObj& operator=(const TautoObj&) = delete;

    // Creates an object of the class and binds it; on failure the bind-failure mark is set and the
    // previous binding stays.
    void Bind(const movalt::automation::ClassId& classId);
    // Binds the interface (a null one unbinds).
    void Bind(movalt::automation::Ref<movalt::automation::IDispatch> dispatch);
    // Binds to an object result: an object binds it; an empty value unbinds; a failed call (failed
    // set) sets the bind-failure mark and unbinds; any other value throws AutomationException 1.
    void Bind(const movalt::automation::Variant& value, bool failedCall = false);

    bool bound() const noexcept { return static_cast<bool>(dispatch_); }
    movalt::automation::IDispatch* dispatch() const noexcept { return dispatch_.get(); }
    bool bindFailed() const noexcept { return bindFailed_; }
    bool reports() const noexcept { return report_; }
    void setReports(bool on) noexcept { report_ = on; }
    // The script variable that generated wrappers name the object by.
    const std::string& objectName() const noexcept { return objectName_; }
    void setObjectName(std::string name) { objectName_ = std::move(name); }

    // The member's identifier; false after "COM Error calling : <name>" (when reporting). Throws
    // AutomationException 2 when no object is bound.
    bool MyLookup(std::string_view name, movalt::automation::DispId& id);
    // One invocation: slot 0 of `slots` receives the result (or carries a put's new value), slots 1
    // to N the arguments, the first in slot N. The result, or null after the failure's report.
    // Throws AutomationException 2 when no object is bound.
    const movalt::automation::Variant* MyInvoke(uint16_t flags, std::span<movalt::automation::Variant> slots,
                                                movalt::automation::DispId id);

    // Property reads.
    int32_t GetLongProp(std::string_view name);
    double GetDoubleProp(std::string_view name);
    std::string GetStringProp(std::string_view name);
    bool GetBoolProp(std::string_view name);
    // The object reads and calls bind target to the object that the server returns; true when the
    // server answered (with an object or without one), false after a reported failure.
    bool GetObjectProp(std::string_view name, TautoObj& target);
    int32_t GetLongPropArg(std::string_view name, CArray& arguments, int32_t count);
    double GetDoublePropArg(std::string_view name, CArray& arguments, int32_t count);
    std::string GetStringPropArg(std::string_view name, CArray& arguments, int32_t count);
    bool GetBoolPropArg(std::string_view name, CArray& arguments, int32_t count);
    bool GetObjectPropArg(std::string_view name, TautoObj& target, CArray& arguments, int32_t count);

    // Property writes.
    void SetLongProp(std::string_view name, int32_t value);
    void SetDoubleProp(std::string_view name, double value);
    void SetStringProp(std::string_view name, std::string_view value);
    void SetBoolProp(std::string_view name, bool value);
    // Element 0 is the new value, elements 1 onward the property's arguments.
    void SetPropArg(std::string_view name, CArray& arguments, int32_t count);

    // Methods.
    void Call_void(std::string_view name, CArray& arguments, int32_t count);
    bool GetObjectFunc(std::string_view name, TautoObj& target, CArray& arguments, int32_t count);
    std::string GetStringValueFunc(std::string_view name);
    std::string GetStringValueFuncparams(std::string_view name, CArray& arguments, int32_t count);
    bool GetBoolValueFunc(std::string_view name);
    bool GetBoolValueFuncparams(std::string_view name, CArray& arguments, int32_t count);
    int32_t GetLongValueFunc(std::string_view name);
    int32_t GetLongValueFuncparams(std::string_view name, CArray& arguments, int32_t count);
    double GetDoubleValueFunc(std::string_view name);
    double GetDoubleValueFuncparams(std::string_view name, CArray& arguments, int32_t count);
    movalt::automation::Variant GetAutoValFunc(std::string_view name);
    movalt::automation::Variant GetAutoValFuncparams(std::string_view name, CArray& arguments, int32_t count);
    // Calls the method of that name (any case) as its type information says it returns; kind
    // receives the method's return kind. Null, after "La fonction <name> est introuvable" (when
    // reporting), when no callable method has the name.
    movalt::values::ValueRef<CType> Call(std::string_view name, CArray& arguments, int32_t count, int32_t& kind);

    // Type information of the bound object: method and property counts, names, a method's return
    // kind (-1 when it cannot be had or is not callable by name) and the list of method names.
    void CheckInterface(int32_t& methods, int32_t& properties) const;
    std::string GetFunctionName(int32_t index) const;
    std::string GetVariableName(int32_t index) const;
    int32_t GetFunctionDesc(int32_t index) const;
    void GetFunctionList(CArray& names) const;

    // A script wrapper for property or method `index`, for a server browser. None when unbound, or
    // when the index is outside the type's members or its description cannot be had; the
    // description alone ("No information", "// NO INFORMATION...") when there is nothing to wrap.
    struct WrapperCode {
        std::optional<std::string> code;
        std::string description;
        std::string helpFile;
        uint32_t helpContext = 0;
    };
    std::optional<WrapperCode> GetVariableCode(int32_t index, std::string_view prefix) const;
    std::optional<WrapperCode> GetFunctionCode(int32_t index, std::string_view prefix) const;

private:
    bool objectCall(std::string_view name, uint16_t kind, TautoObj& target, CArray* arguments, int32_t argumentCount);
    void put(std::string_view name, movalt::automation::Variant value);
    movalt::automation::Ref<movalt::automation::ITypeInfo> typeInfo() const;
    std::vector<std::string> functionNames() const;
    void forgetMembers();

    movalt::automation::Ref<movalt::automation::IDispatch> dispatch_;
    movalt::automation::LocaleId language_ = movalt::automation::LOCALE_ENGLISH_US;
    std::string objectName_;
    bool report_ = true;
    bool bindFailed_ = false;
    // Filled by the first call by name; emptied whenever the object is bound to another server.
    std::vector<std::string> methodNames_;
    // Identifiers of names already found on the bound object; emptied on binding. Scripts use few
    // names per object, which a scan finds faster than a hash of a lower-cased copy.
    std::vector<std::pair<std::string, movalt::automation::DispId>> ids_;
};
