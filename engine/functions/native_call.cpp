#include "engine/functions/native_call.h"

#include "engine/operators/numeric_form.h"
#include "engine/values/cstring.h"

using movalt::values::ValueRef;

XNativeCall::~XNativeCall() = default;

void XNativeCall::Calculate()
{
    if (argument_ != Argument::Other && !Debug &&
        (argument_ == Argument::Read      ? performDirectOfRead()
         : argument_ == Argument::Element ? performDirectOfElement()
         : argument_ == Argument::Text    ? performDirectOfText()
         : argument_ == Argument::Several ? performDirectOfSeveral()
                                          : performDirectOfFirstText()))
        return;
    XCall::Calculate();
}

void XNativeCall::Link()
{
    XCall::Link();
    readArgument_ = count() == 1 ? XVariable::plainRead(*child(0)) : nullptr;
    elementArgument_ = count() == 1 ? XVariable::elementRead(*child(0)) : nullptr;
    const auto* native = static_cast<const XUserFunction*>(callee());
    argument_ = readArgument_                               ? Argument::Read
                : elementArgument_                          ? Argument::Element
                : count() == 1                              ? Argument::Unknown
                : count() > 1 && native->directOfSeveral() ? Argument::Several
                                                            : Argument::Other;
}

const XNativeCall* XNativeCall::ofRead(const Expression& node)
{
    const auto* call = node.GetKind() == CallKind ? dynamic_cast<const XNativeCall*>(&node) : nullptr;
    return call && call->readArgument_ ? call : nullptr;
}

const XNativeCall* XNativeCall::ofElement(const Expression& node)
{
    const auto* call = node.GetKind() == CallKind ? dynamic_cast<const XNativeCall*>(&node) : nullptr;
    return call && call->elementArgument_ ? call : nullptr;
}

const XNativeCall* XNativeCall::ofArithmetic(const Expression& node)
{
    const auto* call = node.GetKind() == CallKind ? dynamic_cast<const XNativeCall*>(&node) : nullptr;
    if (!call || call->count() != 1) return nullptr;
    const int32_t kind = call->child(0)->GetKind();
    const auto* native = static_cast<const XUserFunction*>(call->callee());
    if ((kind != BinaryKind && kind != UnaryKind) || !native->direct() || native->textForm() ||
        native->directInput() != movalt::functions::DirectInput::Argument)
        return nullptr;
    return call;
}

const CType* XNativeCall::directValueOfArithmetic(const XAr2::Numeric& n) const
{
    auto* const native = static_cast<XUserFunction*>(callee_);
    const XUserFunction::Direct direct = native->direct();
    if (!direct || !directFormFree()) return nullptr;
    CType* const argument = child(0)->value();
    if (!argument || argument->references() != 1 || !movalt::operators::storeNumericInPlace(argument, n) ||
        !direct(*native, *argument, valueRef()))
        return nullptr;
    return value();
}

const CType* XNativeCall::directValueOfRead() const
{
    const CType* const v = computeDirectOfRead();
    if (!v) return nullptr;
    markArgumentPassing(v);
    return value();
}

const CType* XNativeCall::directValueOfElement() const
{
    const CType* const v = computeDirectOfElement();
    if (!v) return nullptr;
    markArgumentPassing(v);
    return value();
}

[[gnu::always_inline]] inline bool XNativeCall::passesAttention()
{
    flags = 0;
    markPosition();
    if (movalt::debugger::needsAttention() && movalt::debugger::attend()) [[unlikely]] {
        flags = RunTimeError;
        if (Expression* above = parent()) above->flags |= flags;
        return false;
    }
    return true;
}

[[gnu::always_inline]] inline void XNativeCall::endDirect(const CType* v)
{
    child(0)->flags = 0;
    if (!passesAttention()) return;
    markArgumentPassing(v);
    static_cast<XUserFunction*>(callee_)->markPosition();
}

// The argument is taken in its variable's slot: a String there is read in place, where the
// argument's node would take it only for the call to let go of it again (see XCall::performDirect).
// The form comes first, which changes nothing when it gives up, and gives only this call's value,
// which nothing reads if the look for a Stop or the host's turn that follows fails.
bool XNativeCall::performDirectOfRead()
{
    const CType* const v = computeDirectOfRead();
    if (!v) return false;
    endDirect(v);
    return true;
}

// The element is taken where it lies, as the element read's own fast path takes it (see
// XVariable::readElement): what that read cannot have so (an FVector's element, a Nil not yet made,
// a missing field) leaves the call to the general path, which reports it.
bool XNativeCall::performDirectOfElement()
{
    const CType* const v = computeDirectOfElement();
    if (!v) return false;
    endDirect(v);
    return true;
}

// The text is written into the String that the argument's node holds alone, where that node's own
// evaluation would write it (see giveText), and the direct form reads it there: the text call's
// arguments are had by their forms, without their nodes. Where the direct form then gives up, the
// general path evaluates the argument's node again, which no other node read in between.
bool XNativeCall::performDirectOfText()
{
    auto* const native = static_cast<XUserFunction*>(callee_);
    const XUserFunction::Direct direct = native->direct();
    if (!direct || !directFormFree()) return false;
    CType* const held = child(0)->value();
    if (!held || held->TypeCode() != CType::StringCode || held->references() != 1) return false;
    auto& argument = static_cast<CString&>(*held);
    movalt::functions::TextRoom room;
    std::string_view text;
    if (!argument.isText() || !textCall_->text(room, text)) return false;
    argument.setWholeText(text);
    if (!direct(*native, argument, valueRef())) return false;
    endDirect(&argument);
    return true;
}

bool XNativeCall::performDirectOfFirstText()
{
    // The text call's arguments find their slots when they are linked, after this call.
    textCall_ = movalt::functions::TextCall::compile(*child(0));
    argument_ = textCall_ ? Argument::Text : Argument::Other;
    return textCall_ && performDirectOfText();
}

// Only the direct form gives the call's value: a later look for a Stop or the host's turn that fails
// leaves a value that nothing reads, as in endDirect.
bool XNativeCall::performDirectOfSeveral()
{
    // The arguments find their slots when they are linked, after this call.
    if (!severalArguments_) {
        severalArguments_ = movalt::functions::DirectArguments::compile(*this);
        if (!severalArguments_) {
            argument_ = Argument::Other;
            return false;
        }
    }
    auto* const native = static_cast<XUserFunction*>(callee_);
    if (!directFormFree()) return false;
    const CType* arguments[movalt::functions::mostDirectArguments];
    if (!severalArguments_->gather(arguments) || !native->directOfSeveral()(*native, arguments, valueRef()))
        return false;
    severalArguments_->leave(arguments);
    if (passesAttention()) native->markPosition();
    return true;
}

CType* XNativeCall::computeDirectOfRead() const
{
    auto* const native = static_cast<XUserFunction*>(callee_);
    const XUserFunction::Direct direct = native->direct();
    if (!direct || !directFormFree()) return nullptr;
    ValueRef<CType>& read = *readArgument_->variableSlot();
    CType* const v = read.get();
    if (!v || !direct(*native, *v, valueRef())) return nullptr;
    leaveArgumentRead(read, v);
    return v;
}

CType* XNativeCall::computeDirectOfElement() const
{
    auto* const native = static_cast<XUserFunction*>(callee_);
    const XUserFunction::Direct direct = native->direct();
    if (!direct || !directFormFree()) return nullptr;
    CType* const v = elementArgument_->elementInPlace();
    if (!v || !direct(*native, *v, valueRef())) return nullptr;
    leaveElementRead(v);
    return v;
}
