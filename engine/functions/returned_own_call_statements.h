#pragma once

// How a recursive activation runs a body with a ReturnedOwnCall, inline in the function's run.

#include "engine/functions/return_of_temporary.h"
#include "engine/functions/returned_own_call.h"
#include "engine/variables/block_statements.h"

namespace movalt::functions {

[[gnu::always_inline]] inline bool ReturnedOwnCall::runStatements() const
{
    if (!body_.runLeadingStatements(leading_)) [[unlikely]]
        return false;
    // A host's turn during those statements may have started the debugger, whose path the RETURN
    // then takes.
    if (Expression::Debug) [[unlikely]]
        return body_.resumeAt(leading_);
    returned_.calculateTemporary<true>();
    return body_.statementDone(returned_.flags);
}

}  // namespace movalt::functions
