#pragma once

// How a recursive activation runs a body with a ReturnedCallTail, inline in the function's run.

#include "engine/functions/return_hand_over.h"
#include "engine/functions/returned_call_tail.h"
#include "engine/variables/block_statements.h"

namespace movalt::functions {

[[gnu::always_inline]] inline bool ReturnedCallTail::runStatements() const
{
    if (!body_.runLeadingStatements(leading_)) [[unlikely]]
        return false;
    if (!assignment_.assignsEvaluated()) [[unlikely]]
        return body_.resumeAt(leading_);
    if (!assignment_.evaluateSource()) [[unlikely]]
        return body_.statementDone(assignment_.flags);
    // The String the local would take only to hand it up goes up at once.
    CType* v = call_.value();
    if (assignment_.takesCallsStringUnread(v) && returned_.handsOverAtOnce()) {
        assignment_.nameOwnValue(v);
        returned_.handOverCallsString(call_.valueRef());
        return body_.statementDone(returned_.flags);
    }
    assignment_.assignCallsResult(v);
    if (!body_.statementDone(assignment_.flags)) [[unlikely]]
        return false;
    // A host's turn during the call may have started the debugger, whose path the RETURN then takes.
    if (Expression::Debug || !returned_.calculateEndingLocal()) return body_.resumeAt(leading_ + 1);
    return body_.statementDone(returned_.flags);
}

}  // namespace movalt::functions
