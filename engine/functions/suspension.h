#pragma once

#include <algorithm>
#include <array>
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
    // Of runningNodes, those that are or enclose a RETURN, LOOP or EXIT: after an inner activation
    // that ended by a RETURN or at the end of its body, and whose calls all did too, only they can
    // carry a flag (no other statement raises one, and a flag reaches only the nodes that enclose
    // its statement).
    std::vector<Expression*> jumpHolders;
    // The frame slots of those operands, which the waiting activation gets back as it left them.
    std::vector<int32_t> heldSlots;

    // Records jumpHolders once they are known.
    void holdJumps(std::vector<Expression*> holders)
    {
        jumpHolders = std::move(holders);
        fewJumpHolders = !jumpHolders.empty() && jumpHolders.size() <= jumpFlags.size();
        if (!fewJumpHolders) return;
        for (size_t i = 0; i < jumpFlags.size(); ++i)
            jumpFlags[i] = &jumpHolders[std::min(i, jumpHolders.size() - 1)]->flags;
    }
    // onlyJumpHolders: the inner activation ended as jumpHolders requires.
    void clearFlags(bool onlyJumpHolders) const
    {
        // The few flags of the common case are cleared by a fixed run of stores: a loop's end, at a
        // count that changes from one call to the next, would be mispredicted often.
        if (onlyJumpHolders && fewJumpHolders) [[likely]] {
            for (int32_t* flags : jumpFlags) *flags = 0;
            return;
        }
        for (Expression* node : onlyJumpHolders ? jumpHolders : runningNodes) node->flags = 0;
    }

private:
    // The flags of jumpHolders while there are no more of them than it has places; the places left
    // point at the last one's again.
    std::array<int32_t*, 4> jumpFlags{};
    bool fewJumpHolders = false;

public:
    // The call is the value of a RETURN that is a statement of the function's body: once the call
    // returns on a plain run, the RETURN, the body and the function each set their flags before
    // anything reads them (the RETURN raises one, which the body and the function take), so that
    // those an inner activation left there need no clearing. Last, where the places after
    // fewJumpHolders hold it.
    bool returnsFromBody = false;
};

}  // namespace movalt::functions
