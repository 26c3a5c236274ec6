/*
 * Accepts a function whose single block ends in a RETURN of its own call, and keeps that RETURN
 * and the count of statements before it for runStatements.
 */
#include "engine/functions/returned_own_call.h"

#include "engine/functions/function.h"
#include "engine/functions/return_statement.h"
#include "engine/variables/block.h"

namespace movalt::functions {

std::unique_ptr<const ReturnedOwnCall> ReturnedOwnCall::of(XFunction& function)
{
    if (function.count() != 1 || function.child(0)->GetKind() != Expression::BlockKind) return nullptr;
    auto& body = static_cast<XBlock&>(*function.child(0));
    const int32_t statements = body.count();
    if (statements < 1) return nullptr;
    auto* returned = dynamic_cast<XReturn*>(body.child(statements - 1));
    // runStatements runs calculateTemporary<true> without asking again, so returnsOwnCall must
    // hold here.
    if (!returned || returned->GetKind() != Expression::ReturnKind || !returned->returnsOwnCall()) return nullptr;
    return std::unique_ptr<const ReturnedOwnCall>(
        new ReturnedOwnCall(body, static_cast<size_t>(statements - 1), *returned));
}

}  // namespace movalt::functions
