#pragma once

#include <memory>

#include "engine/functions/call.h"
#include "engine/functions/direct_arguments.h"
#include "engine/functions/native_function.h"
#include "engine/functions/text_call.h"
#include "engine/variables/variable_node.h"

// A call of a native, which the parser makes where the callee is one: beside every call's paths, a
// direct form (see XUserFunction::Direct) of a native given one variable, as SizeOf(text), reads the
// variable's value where it lies, and so does one given an element of an Array, as
// SizeOf(node.children); one given a text call, as AToL(SubString(name, 6, n)), reads the text that
// the call's form gives; one of several arguments given constants, variables and element reads, as
// CharPos(alphabet, name[i]), reads them where they lie (see DirectArguments).
class XNativeCall : public XCall {
public:
    explicit XNativeCall(XFunction* native) : XCall(native) {}
    ~XNativeCall() override;

    void Calculate() override;
    // Also finds whether the only argument is a plain read of a variable, an element read, or a text
    // call, and whether a native of several arguments has a direct form.
    void Link() override;

    // node as a call of a native given one variable's value, else null.
    static const XNativeCall* ofRead(const Expression& node);
    // node as a call of a native given one element read, a[i] or r.name, else null.
    static const XNativeCall* ofElement(const Expression& node);
    // node as a call of a native whose direct form takes a number (not its class) and gives no text,
    // given one argument of arithmetic, as Sqrt(x * x + y * y); else null.
    static const XNativeCall* ofArithmetic(const Expression& node);
    // The value of the direct form given that variable's value, the call's nodes left as their
    // evaluation leaves them but for the look for a Stop or the host's turn, which is the statement's;
    // null (nothing changed) when the call must be evaluated. Not for the debugger.
    const CType* directValueOfRead() const;
    // Whether the native has a number form (see XUserFunction::NumberForm).
    bool givesNumbers() const { return static_cast<const XUserFunction*>(callee())->numberForm() != nullptr; }
    // directValueOfRead by the native's number form: its Number, the call's value left as it is,
    // which nothing reads where a form computes the call; false (nothing changed) where the call's
    // value must be had otherwise.
    bool directNumberOfRead(int32_t& number) const;
    // directNumberOfRead for a caller that has the number already from v, the variable's value (a
    // String's size, read with its character): the call's nodes left as it leaves them, and true;
    // false (nothing changed) where it gives up.
    bool settleNumberOfRead(const CType* v) const;
    // directValueOfRead and directNumberOfRead for a call given an element read (see ofElement): the
    // element had where it lies (XVariable::elementInPlace), an Array's element only, and the read's
    // node left holding it, as its evaluation leaves it.
    const CType* directValueOfElement() const;
    bool directNumberOfElement(int32_t& number) const;
    // The variable that the call is given.
    const XVariable& readArgument() const { return *readArgument_; }
    // For a call given an element read (see ofElement): that read.
    const XVariable& elementArgument() const { return *elementArgument_; }
    // The value of the direct form given the Number or Real n that the argument's arithmetic gives:
    // n goes into the value that the argument's node holds alone, as that node's evaluation puts it
    // there, and the direct form's value into the call's. Null where the call must be evaluated (the
    // argument's node holds no such value yet, or the direct form gives up), which puts both values
    // there again. Not for the debugger.
    const CType* directValueOfArithmetic(const XAr2::Numeric& n) const;
    // Whether the native has a real form (see XUserFunction::RealForm).
    bool givesReals() const { return static_cast<const XUserFunction*>(callee())->realForm() != nullptr; }
    // directValueOfArithmetic by the native's real form: its Real of n, without a value made and
    // with the nodes' values left as they are, which nothing reads where a form computes the call;
    // false (nothing changed) where the call's value must be had otherwise.
    bool realOfArithmetic(const XAr2::Numeric& n, XAr2::Numeric& result) const;

private:
    // Whether the native's direct form may give the call's value: the native is not running, and no
    // call leaves its arguments for its callback to read.
    bool directFormFree() const;
    // The steps of the general path around the direct form, without the evaluation of the argument's
    // node; false (nothing changed) when the general path must take the call.
    bool performDirectOfRead();
    // The direct form's value put in the call's own, the argument's node left as its read leaves it:
    // the variable's value, null when the direct form gives up (nothing changed).
    CType* computeDirectOfRead() const;
    // The argument's node left as its read of v, the variable's value that read holds, leaves it.
    void leaveArgumentRead(const movalt::values::ValueRef<CType>& read, const CType* v) const;
    // performDirectOfRead and computeDirectOfRead for a call given an element read.
    bool performDirectOfElement();
    CType* computeDirectOfElement() const;
    // The element read's node left holding v, the element, as its evaluation leaves it.
    void leaveElementRead(CType* v) const;
    // The steps of the general path around the direct form given the text call's text, without the
    // evaluation of the argument's nodes; false (nothing changed) when the general path must take the
    // call. performDirectOfFirstText, at the first plain run, finds whether the argument is a text
    // call.
    bool performDirectOfText();
    bool performDirectOfFirstText();
    // The steps of the general path around the direct form of a native of several arguments, without
    // the evaluation of the arguments' nodes; false (nothing changed) when the general path must take
    // the call. The first plain run finds whether the arguments are had so.
    bool performDirectOfSeveral();
    // The look for a Stop or the host's turn and the positions that the general path leaves after
    // the direct form gave the call's value, v having been its argument.
    void endDirect(const CType* v);
    // Of those, the call's position marked and the look made: false when the look stopped the run,
    // the error flagged up the tree.
    bool passesAttention();
    // The argument marked as passed by reference where a call binds it so.
    void markArgumentPassing(const CType* v) const;

    const XVariable* readArgument_ = nullptr;
    XVariable* elementArgument_ = nullptr;
    // What the only argument is: a plain read of a variable, an element read, a text call (found at
    // the first plain run, until then Unknown), or anything else; or there are several, for a native
    // with a direct form of several arguments (whether DirectArguments has them is found at the first
    // plain run).
    enum class Argument : uint8_t { Unknown, Read, Element, Text, Several, Other };
    Argument argument_ = Argument::Other;
    std::unique_ptr<movalt::functions::TextCall> textCall_;
    std::unique_ptr<movalt::functions::DirectArguments> severalArguments_;
};

inline bool XNativeCall::directFormFree() const
{
    const auto* const native = static_cast<const XUserFunction*>(callee());
    return !native->active && !native->readsLeftArguments();
}

inline bool XNativeCall::directNumberOfRead(int32_t& number) const
{
    const XUserFunction::NumberForm form = static_cast<const XUserFunction*>(callee())->numberForm();
    if (!form || !directFormFree()) return false;
    const movalt::values::ValueRef<CType>& read = *readArgument_->variableSlot();
    const CType* const v = read.get();
    if (!v || !form(&v, number)) return false;
    leaveArgumentRead(read, v);
    markArgumentPassing(v);
    return true;
}

inline bool XNativeCall::realOfArithmetic(const XAr2::Numeric& n, XAr2::Numeric& result) const
{
    const XUserFunction::RealForm form = static_cast<const XUserFunction*>(callee())->realForm();
    if (!directFormFree() || !form(n.asDouble(), result.value)) return false;
    result.real = true;
    return true;
}

inline bool XNativeCall::directNumberOfElement(int32_t& number) const
{
    const XUserFunction::NumberForm form = static_cast<const XUserFunction*>(callee())->numberForm();
    if (!form || !directFormFree()) return false;
    CType* const v = elementArgument_->elementInPlace();
    const CType* const argument = v;
    if (!v || !form(&argument, number)) return false;
    leaveElementRead(v);
    markArgumentPassing(v);
    return true;
}

inline bool XNativeCall::settleNumberOfRead(const CType* v) const
{
    if (!directFormFree()) return false;
    leaveArgumentRead(*readArgument_->variableSlot(), v);
    markArgumentPassing(v);
    return true;
}

inline void XNativeCall::leaveArgumentRead(const movalt::values::ValueRef<CType>& read, const CType* v) const
{
    // What the argument's node holds afterwards: a String it took was let go of.
    movalt::values::ValueRef<CType>& own = child(0)->valueRef();
    if (v->TypeCode() == CType::StringCode) {
        if (own) own = nullptr;
    } else if (own.get() != v) {
        own = read;
    }
}

inline void XNativeCall::leaveElementRead(CType* v) const
{
    Expression& argument = *child(0);
    argument.flags = 0;
    movalt::values::ValueRef<CType>& own = argument.valueRef();
    if (own.get() != v) own = v;
}

// Of the cases bindsByReference takes, only a value that is always shared meeting an unset mark
// changes it: a mark already set would only be set again. A String argument, the usual one, so costs
// no look at the mark.
inline void XNativeCall::markArgumentPassing(const CType* v) const
{
    if (!v->alwaysShared()) return;
    Expression& argument = *child(0);
    if (argument.ByRef(-1) == 0) argument.ByRef(1);
}
