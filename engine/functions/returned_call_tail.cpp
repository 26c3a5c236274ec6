/*
 * Matches the end of a function's body against an assignment of a call to a local followed by the
 * RETURN of that local, and keeps references to the matching nodes for runStatements.
 */
#include "engine/functions/returned_call_tail.h"

#include "engine/functions/function.h"
#include "engine/functions/return_statement.h"
#include "engine/variables/block.h"
#include "engine/variables/variable_node.h"

namespace movalt::functions {

std::unique_ptr<const ReturnedCallTail> ReturnedCallTail::of(XFunction& function)
{
    if (function.count() != 1 || function.child(0)->GetKind() != Expression::BlockKind) return nullptr;
    auto& body = static_cast<XBlock&>(*function.child(0));
    const int32_t statements = body.count();
    if (statements < 2) return nullptr;
    auto* returned = dynamic_cast<XReturn*>(body.child(statements - 1));
    auto* assignment = body.child(statements - 2)->GetKind() == Expression::VariableKind
                           ? dynamic_cast<XVariable*>(body.child(statements - 2))
                           : nullptr;
    if (!returned || returned->count() != 1 || !assignment || assignment->count() != 1 ||
        assignment->child(0)->GetKind() != Expression::CallKind)
        return nullptr;
    const XVariable* read = XVariable::plainRead(*returned->child(0));
    // Both statements must name the same variable: `a := f(); RETURN b;` gives null here.
    if (!read || read->variable() != assignment->variable()) return nullptr;
    // With five statements leading_ is 3: children 0 to 2 run first, child 3 is the assignment and
    // child 4 the RETURN.
    return std::unique_ptr<const ReturnedCallTail>(
        new ReturnedCallTail(body, static_cast<size_t>(statements - 2), *assignment, *assignment->child(0), *returned));
}

}  // namespace movalt::functions
