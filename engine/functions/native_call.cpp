#include "engine/functions/native_call.h"

#include "engine/functions/native_function.h"
#include "engine/values/cstring.h"
#include "engine/variables/variable_node.h"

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

// The argument is taken in its variable's slot: a String there is read in place, where the
// argument's node would take it only for the call to let go of it again (see XCall::performDirect).
// The form comes first, which changes nothing when it gives up, and gives only this call's value,
// which nothing reads if the look for a Stop or the host's turn that follows fails.
bool XNativeCall::performDirectOfRead()
{
    auto* const native = static_cast<XUserFunction*>(callee_);
    const XUserFunction::Direct direct = native->direct();
    if (!direct || native->active || native->readsLeftArguments()) return false;
    ValueRef<CType>& read = *readArgument_->variableSlot();
    CType* const v = read.get();
    if (!v || !direct(*native, *v, valueRef())) return false;
    flags = 0;
    markPosition();
    Expression& argument = *child(0);
    argument.flags = 0;
    // What the argument's node holds afterwards: a String it took was let go of.
    ValueRef<CType>& own = argument.valueRef();
    if (v->TypeCode() == CType::StringCode) {
        if (own) own = nullptr;
    } else if (own.get() != v) {
        own = read;
    }
    if (movalt::debugger::needsAttention() && movalt::debugger::attend()) [[unlikely]] {
        flags = RunTimeError;
        if (Expression* above = parent()) above->flags |= flags;
        return true;
    }
    if (bindsByReference(argument, v)) argument.ByRef(1);
    native->markPosition();
    return true;
}
