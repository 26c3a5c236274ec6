#pragma once

#include "engine/operators/constant_comparison.h"

namespace movalt::operators {

// A loop's comparison of a local with a bound that its passes leave as it is (i < SizeOf(labels),
// SizeOf(adj[u]) - 1 >= e): the bound computed by its form at the first test of a run, then compared
// as a constant (see ConstantComparison) until forget says that a pass may have changed what it
// reads. Whether the passes leave it so is the loop's to find. Like ConditionTest, the test gives up,
// having changed nothing, for values that are neither Numbers nor Reals, and is not for the debugger.
class KeptBound {
public:
    // False unless test, a compiled test, compares a local with an expression that a form computes,
    // on either side.
    bool compile(const ConditionTest& test);

    bool test(bool& result) const
    {
        if (!held_ && !hold()) [[unlikely]]
            return false;
        return local_.test(result);
    }
    // The next test computes the bound again.
    void forget() const noexcept { held_ = false; }
    // The form that computes the bound.
    const NumericForm& bound() const noexcept { return *bound_; }

private:
    // The bound computed and taken as the comparison's constant; false for any other value.
    bool hold() const;

    mutable ConstantComparison local_;
    const NumericForm* bound_ = nullptr;
    const Frame* frame_ = nullptr;
    mutable bool held_ = false;
};

}  // namespace movalt::operators
