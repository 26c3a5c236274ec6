/*
 * Sorts each argument of a call by its node's kind into a constant, a form or a plain read, and
 * gives up the whole plan at the first that fits none.
 */
#include "engine/functions/passed_numbers.h"

#include "engine/functions/call.h"
#include "engine/variables/variable_node.h"

namespace movalt::functions {

std::unique_ptr<PassedNumbers> PassedNumbers::of(const XCall& call)
{
    auto plan = std::make_unique<PassedNumbers>();
    plan->arguments_.reserve(static_cast<size_t>(call.count()));
    for (Expression* node : call.children()) {
        Argument argument{.node = node, .form = nullptr, .constant = {}};
        switch (node->GetKind()) {
        case Expression::ImmediateKind:
            // A constant that is no number is the nodes' to pass.
            if (!operators::numericOf(node->valueWithoutEvaluation(), argument.constant)) return nullptr;
            // The null node is what tells read to take the constant.
            argument.node = nullptr;
            break;
        case Expression::BinaryKind:
        case Expression::UnaryKind:
        case Expression::AccessKind:
            argument.form = XAr2::formOf(*node);
            if (!argument.form) return nullptr;
            break;
        default:
            if (!XVariable::plainRead(*node)) return nullptr;
            break;
        }
        // Kept in the call's order, since read fills values by position.
        plan->arguments_.push_back(argument);
    }
    return plan;
}

}  // namespace movalt::functions
