#pragma once

// A RETURN's steps for a value that its node made (a call's result, a sum), inline: the RETURN's own
// paths run them, and so does a recursion whose body ends by returning its own call (see
// ReturnedOwnCall) at every call.

#include "engine/functions/call.h"
#include "engine/functions/function.h"
#include "engine/functions/return_statement.h"
#include "engine/tree/value_assignment.h"

// Inline in Calculate and in a ReturnedOwnCall's run: a RETURN of a call's result or of a sum runs it at
// every call.
template <bool OwnCall>
[[gnu::always_inline]] inline bool XReturn::calculateTemporary()
{
    // The general path's steps without its call of Calc: the value is evaluated, then Calc's steps
    // for a value that no plain read gives (which returnEndingLocal would take), nor a numeric
    // shape. A debugger that a host's turn started during the evaluation has Calc's own steps.
    if (!(OwnCall || temporary_ == Shape::OwnCall ? calculateOwnCall() : calculateChildren())) return true;
    if (Debug) [[unlikely]] {
        XReturn::Calc();
        return true;
    }
    markPosition();
    flags |= ReturnFlag;
    if (returnTemporary<OwnCall>()) return true;
    movalt::tree::assignFromNode(valueRef(), *child(0));
    deliverOwnValue();
    return true;
}

// Inline in calculateTemporary, as calculateChildren would be: the call's node is evaluated as
// calculateChild evaluates it.
[[gnu::always_inline]] inline bool XReturn::calculateOwnCall()
{
    flags = 0;
    auto& call = static_cast<XCall&>(*child(0));
    call.calculateOwnCall();
    if (childDone(call.flags)) [[likely]]
        return true;
    if (Expression* above = parent()) above->flags |= flags;
    return false;
}

// Inline in Calc: a RETURN of a call's result runs it at every call.
template <bool OwnCall>
[[gnu::always_inline]] inline bool XReturn::returnTemporary()
{
    // Nothing reads this node's own value on a plain run, and the result would take the returned
    // value over from it anyway: it goes to the result straight from the node that made it. The
    // function of a RETURN known to give its own call was found with that.
    XFunction* enclosing = OwnCall ? function_ : function();
    movalt::values::ValueRef<CType>& returned = child(0)->valueRef();
    const CType* v = returned.get();
    if (!enclosing || !v) return false;
    const int32_t code = v->TypeCode();
    if (code != CType::NumberCode && code != CType::RealCode && code != CType::BoolCode && code != CType::StringCode)
        return returnTemporaryContainer(*enclosing, returned);
    // A String sum fills the String it holds when it can; having given its String away, it gets
    // one to fill instead of making a new one.
    if (!OwnCall && code == CType::StringCode && temporary_ == Shape::Sum) {
        enclosing->receiveResult(returned);
        if (!returned) enclosing->lendKeptString(returned);
        return true;
    }
    enclosing->receiveResult(returned);
    return true;
}
