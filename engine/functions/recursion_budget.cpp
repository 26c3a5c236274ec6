/*
 * Defines the one budget, with nothing used at first, that engine() returns.
 */
#include "engine/functions/recursion_budget.h"

namespace movalt::functions {

RecursionBudget RecursionBudget::engine_;

}  // namespace movalt::functions
