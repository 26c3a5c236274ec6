#pragma once

// The passes of a WHILE (and of a FOR with a step of its own) when not debugging (see
// XWhile::testToEnd), one template for the plain, the planned, the written and the scanned passes.
// The planned, the written and the scanned passes are each compiled in a file of their own, the
// plain passes with the loop that runs them (tested_loop.cpp): the compiler weighs what it takes
// inline into a loop's passes against the whole file, and the plans inline beside the plain passes
// left the plain passes' conditionals calls. The passes up to a bound that they keep (see
// XWhile::keptBound_) are compiled apart too (tested_passes_kept.cpp).

#include <limits>
#include <type_traits>

#include "engine/operators/control_flow.h"
#include "engine/variables/block_statements.h"
#include "engine/variables/numeric_pass_run.h"

template <XWhile::Passes P, class Tester>
bool XWhile::testToEnd(const Tester& test)
{
    // What runTested does for the commonest loops in fewer steps: between passes, as between a counted
    // loop's, nothing reads the body block's position or value. A body that runs as a NumericPass
    // leaves the position that errors name to be set before anything else can read it: where the
    // passes end here, and before the step's node.
    XBlock& body = *bodyBlock_;
    const NumericPass* const plan = P != Passes::Plain ? numericPass_.get() : nullptr;
    // A kept bound is computed at the run's first test: the passes before may have changed it.
    constexpr bool keptBound = std::is_same_v<Tester, movalt::operators::KeptBound>;
    if constexpr (keptBound) test.forget();
    NumericPass::Settled settled = 0;
    const Expression* marked = nullptr;
    // The passes up to the last stop of a scan are known not to be quiet: they are not scanned.
    [[maybe_unused]] int64_t quietStop = std::numeric_limits<int64_t>::min();
    for (;;) {
        bool going = false;
        if (!test.test(going)) [[unlikely]] {
            NumericPass::setPosition(marked);
            return false;
        }
        condition_->flags = 0;
        flags = 0;
        if (!going) {
            NumericPass::setPosition(marked);
            setCondition(false);
            return true;
        }
        // The quiet passes skipped leave what the last of them writes again, which runs; and the
        // position that they marked last.
        if constexpr (P == Passes::Scanned) {
            if (quietPasses_->skipToLastQuietPass(quietStop)) marked = &quietPasses_->lastConditional();
        }
        bool ran;
        if constexpr (P != Passes::Plain)
            ran = plan->run<P == Passes::Written>(body, *body.valueSlot().frame(), settled, marked);
        else
            ran = body.runEachStatement();
        if (!ran && !goesOnAfterBody()) [[unlikely]] {
            setCondition(true);
            return true;
        }
        if constexpr (keptBound) {
            // A pass handed over or that raised a flag may have changed what the bound reads; so
            // may a debugger started in the pass's calls.
            if (!ran || Debug) [[unlikely]]
                test.forget();
        }
        if (step_) {
            bool stepped = false;
            if constexpr (P == Passes::Written) stepped = plan->runStep(*body.valueSlot().frame(), settled);
            if (!stepped) {
                // The step's node may put other values where the pass's statements had theirs.
                NumericPass::setPosition(marked);
                settled = 0;
                if (evaluate(step_) & RunTimeError) [[unlikely]] {
                    setCondition(true);
                    failSilently();
                    return true;
                }
            }
        }
        if constexpr (P == Passes::Written) {
            // A plan dropped at a write leaves the passes that follow, in this run and the next, to
            // the plain ones (see testToEnd's dispatch).
            if (plan->dropped()) [[unlikely]] {
                NumericPass::setPosition(marked);
                numericPass_.reset();
                return false;
            }
        }
    }
}

extern template bool XWhile::testToEnd<XWhile::Passes::Planned, movalt::operators::ConstantComparison>(
    const movalt::operators::ConstantComparison&);
extern template bool XWhile::testToEnd<XWhile::Passes::Planned, movalt::operators::ConditionPair>(
    const movalt::operators::ConditionPair&);
extern template bool XWhile::testToEnd<XWhile::Passes::Planned, movalt::operators::ConditionTest>(
    const movalt::operators::ConditionTest&);
extern template bool XWhile::testToEnd<XWhile::Passes::Written, movalt::operators::ConstantComparison>(
    const movalt::operators::ConstantComparison&);
extern template bool XWhile::testToEnd<XWhile::Passes::Written, movalt::operators::ConditionPair>(
    const movalt::operators::ConditionPair&);
extern template bool XWhile::testToEnd<XWhile::Passes::Written, movalt::operators::ConditionTest>(
    const movalt::operators::ConditionTest&);
extern template bool XWhile::testToEnd<XWhile::Passes::Scanned, movalt::operators::ConstantComparison>(
    const movalt::operators::ConstantComparison&);
extern template bool XWhile::testToEnd<XWhile::Passes::Scanned, movalt::operators::ConditionPair>(
    const movalt::operators::ConditionPair&);
extern template bool XWhile::testToEnd<XWhile::Passes::Scanned, movalt::operators::ConditionTest>(
    const movalt::operators::ConditionTest&);
extern template bool XWhile::testToEnd<XWhile::Passes::Plain, movalt::operators::KeptBound>(
    const movalt::operators::KeptBound&);
extern template bool XWhile::testToEnd<XWhile::Passes::Planned, movalt::operators::KeptBound>(
    const movalt::operators::KeptBound&);
extern template bool XWhile::testToEnd<XWhile::Passes::Written, movalt::operators::KeptBound>(
    const movalt::operators::KeptBound&);
