#include "engine/functions/passed_numbers.h"

#include "engine/functions/call.h"
#include "engine/variables/variable_node.h"

namespace movalt::functions {

std::unique_ptr<PassedNumbers> PassedNumbers::of(const XCall& call)
{
    auto plan = std::make_unique<PassedNumbers>();
    plan->arguments_.reserve(static_cast<size_t>(call.count()));
    for (Expression* node : call.children()) {
        const operators::NumericForm* form = nullptr;
        switch (node->GetKind()) {
        case Expression::ImmediateKind: break;
        case Expression::BinaryKind:
        case Expression::UnaryKind:
        case Expression::AccessKind:
            form = XAr2::formOf(*node);
            if (!form) return nullptr;
            break;
        default:
            if (!XVariable::plainRead(*node)) return nullptr;
            break;
        }
        plan->arguments_.push_back({node, form});
    }
    return plan;
}

}  // namespace movalt::functions
