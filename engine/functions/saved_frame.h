#pragma once

#include <cstddef>
#include <vector>

#include "engine/functions/spare_values.h"
#include "engine/tree/expression.h"

namespace movalt::functions {

// What a recursive call of a function saves on the value save stack so that the inner activation
// starts afresh and the waiting one gets its values back: first the function's own values (its
// result and its parameters'), then every local variable of its blocks, then the values of the
// expressions that the waiting activation has evaluated and still needs. Known once per function,
// and once per call node at which an activation of it waits.
struct SavedFrame {
    std::vector<SavedValue> values;
    // Where the value an inner activation left in each slot may stay as a spare (null: nowhere).
    std::vector<SpareValues*> spares;
    // How many of the values are the function's own.
    size_t ownCount = 0;
    // The nodes on the way from the waiting call up to the function: still running, their flags
    // must not carry the inner activation's.
    std::vector<Expression*> runningNodes;
};

}  // namespace movalt::functions
