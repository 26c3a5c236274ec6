#include "engine/functions/native_call.h"


using movalt::values::ValueRef;

void XNativeCall::Calculate()
{
    if (readArgument_ && !Debug && performDirectOfRead()) return;
    XCall::Calculate();
}

void XNativeCall::Link()
{
    XCall::Link();
    readArgument_ = count() == 1 ? XVariable::plainRead(*child(0)) : nullptr;
}

const XNativeCall* XNativeCall::ofRead(const Expression& node)
{
    const auto* call = node.GetKind() == CallKind ? dynamic_cast<const XNativeCall*>(&node) : nullptr;
    return call && call->readArgument_ ? call : nullptr;
}

const CType* XNativeCall::directValueOfRead() const
{
    const CType* const v = computeDirectOfRead();
    if (!v) return nullptr;
    markArgumentPassing(v);
    return value();
}

// The argument is taken in its variable's slot: a String there is read in place, where the
// argument's node would take it only for the call to let go of it again (see XCall::performDirect).
// The form comes first, which changes nothing when it gives up, and gives only this call's value,
// which nothing reads if the look for a Stop or the host's turn that follows fails.
bool XNativeCall::performDirectOfRead()
{
    const CType* const v = computeDirectOfRead();
    if (!v) return false;
    flags = 0;
    markPosition();
    child(0)->flags = 0;
    if (movalt::debugger::needsAttention() && movalt::debugger::attend()) [[unlikely]] {
        flags = RunTimeError;
        if (Expression* above = parent()) above->flags |= flags;
        return true;
    }
    markArgumentPassing(v);
    static_cast<XUserFunction*>(callee_)->markPosition();
    return true;
}

CType* XNativeCall::computeDirectOfRead() const
{
    auto* const native = static_cast<XUserFunction*>(callee_);
    const XUserFunction::Direct direct = native->direct();
    if (!direct || native->active || native->readsLeftArguments()) return nullptr;
    ValueRef<CType>& read = *readArgument_->variableSlot();
    CType* const v = read.get();
    if (!v || !direct(*native, *v, valueRef())) return nullptr;
    leaveArgumentRead(read, v);
    return v;
}
