#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/tree/expression.h"

namespace movalt::functions {

// An activation of a function that waits for a recursive call of the same function to return: at a
// call node of its tree, or at none (called back from native code while it ran). Known once per
// call node, and once per function for the waits at none.
struct Suspension {
    // The values the waiting activation holds, which the recursion budget counts: the function's
    // result and parameters, its locals, and the values of the operands it has evaluated on the way
    // from the call up to the function (the left operand of a +, earlier arguments of an enclosing
    // call...).
    size_t heldValues = 0;
    // The nodes whose flags the inner activation leaves behind and the waiting one must not see:
    // those still running (from the call up to the function) and the operands evaluated.
    std::vector<Expression*> runningNodes;
    // The frame slots of those operands, which the waiting activation gets back as it left them.
    std::vector<int32_t> heldSlots;

    void clearFlags() const
    {
        for (Expression* node : runningNodes) node->flags = 0;
    }
};

}  // namespace movalt::functions
