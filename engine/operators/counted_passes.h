#pragma once

// The passes of a counted loop when not debugging (see XWhile::countToEnd), one template for the
// kinds of passes. Each kind is compiled in a file of its own, the plain passes with the loop that
// runs them (counted_loop.cpp): the compiler weighs what it takes inline into a loop's passes
// against the whole file, and one file that held all of them left the plain passes' conditionals
// and statements calls.

#include "engine/operators/control_flow.h"
#include "engine/operators/numeric_form.h"
#include "engine/values/clong.h"
#include "engine/variables/block_statements.h"
#include "engine/variables/numeric_pass_run.h"
#include "platform/arithmetic.h"

[[gnu::always_inline]] inline CType* XWhile::stepNumber(movalt::values::ValueRef<CType>& counterSlot, int32_t increment,
                                                         const std::string* name)
{
    // counter := counter + increment, named as an assignment names it.
    CType* counter = counterSlot.get();
    if (!counter || counter->TypeCode() != CType::NumberCode) [[unlikely]]
        return nullptr;
    auto& number = static_cast<CLong&>(*counter);
    number.setValue(movalt::platform::addInt32(number.value(), increment));
    if (!counter->hasName(name)) [[unlikely]]
        counter->takeName(name);
    return counter;
}

template <bool Computed, XWhile::Passes P, bool Kept>
bool XWhile::countToEnd(movalt::values::ValueRef<CType>& counterSlot, int32_t last,
                        const movalt::operators::NumericForm* endForm, movalt::tree::Frame endFrame)
{
    // The passes of the commonest loops, with nothing but the counter and the end to look at between
    // the body's statements (each of which looks up from its work): what runCounted does for them, in
    // fewer steps.
    XBlock& body = *bodyBlock_;
    // A body that runs as a NumericPass leaves the position that errors name to be set before
    // anything else can read it: where the passes end here.
    constexpr bool writes = P == Passes::Written || P == Passes::Straight || P == Passes::Filled;
    constexpr bool planned = P == Passes::Planned || writes || P == Passes::Assigned;
    const NumericPass* const plan = planned ? numericPass_.get() : nullptr;
    NumericPass::Settled settled = 0;
    const Expression* marked = nullptr;
    const int32_t increment = increment_;
    const std::string* const name = counterName_;
    CType* counter = counterSlot.get();
    if (!counter || counter->TypeCode() != CType::NumberCode) [[unlikely]]
        return false;
    // The passes up to the last stop of a scan are known not to be quiet: they are not scanned.
    int32_t scanFrom = 0;
    // Kept and Computed: whether last holds the end, which no pass since it was computed can have
    // changed.
    [[maybe_unused]] bool endHeld = false;
    for (;;) {
        if constexpr (Computed) {
            if (!Kept || !endHeld) {
                // The form only reads, so runCounted may compute the end again from this test.
                XAr2::Numeric end;
                if (!endForm->evaluate(endFrame, end) || end.real) [[unlikely]] {
                    NumericPass::setPosition(marked);
                    return false;
                }
                last = end.number;
                endHeld = Kept;
            }
        }
        flags = 0;
        const int32_t pass = static_cast<const CLong*>(counter)->value();
        if (pass > last) {
            NumericPass::setPosition(marked);
            setCondition(false);
            return true;
        }
        if constexpr (P == Passes::Scanned) {
            if (pass >= scanFrom) {
                // The quiet passes skipped leave what the last of them writes again, which runs;
                // and the position that they marked last.
                int32_t stop;
                const int32_t quiet = scan_.lastQuietPass(counterSlot, pass, last, stop);
                if (quiet != pass) {
                    stepNumber(counterSlot, quiet - pass, name);
                    scan_.conditional().markPosition();
                }
                scanFrom = stop + 1;
            }
        }
        bool ran;
        if constexpr (P == Passes::Assigned)
            ran = plan->runAssignments(body, *body.valueSlot().frame(), settled);
        else if constexpr (P == Passes::Filled)
            ran = plan->runFills(body, *body.valueSlot().frame(), settled, marked);
        else if constexpr (planned)
            ran = plan->run<writes, P != Passes::Straight>(body, *body.valueSlot().frame(), settled, marked);
        else
            ran = body.runEachStatement();
        if (!ran && !goesOnAfterBody()) [[unlikely]] {
            setCondition(true);
            return true;
        }
        if constexpr (Kept && Computed) {
            // A debugger started in the pass's calls may have changed what the end reads.
            if (!ran || Debug) [[unlikely]]
                endHeld = false;
        } else if constexpr (Kept) {
            if (!ran && !readEnd(*endForm, endFrame, last)) [[unlikely]] {
                NumericPass::setPosition(marked);
                return false;
            }
        }
        // A Number stepped in place is still the counter's Number at the next test.
        counter = stepNumber(counterSlot, increment, name);
        if (!counter) [[unlikely]] {
            // The step's own node may put other values where the pass's statements had theirs.
            settled = 0;
            NumericPass::setPosition(marked);
            if (!stepByNode()) return true;
            counter = counterSlot.get();
            if (!counter || counter->TypeCode() != CType::NumberCode) return false;
            if constexpr (Kept && Computed) {
                endHeld = false;
            } else if constexpr (Kept) {
                if (!readEnd(*endForm, endFrame, last)) return false;
            }
        }
        if constexpr (writes) {
            // A plan dropped at a write leaves the passes that follow, in this run and the next, to
            // the plain ones (see countToEnd's dispatch).
            if (plan->dropped()) [[unlikely]] {
                NumericPass::setPosition(marked);
                numericPass_.reset();
                return false;
            }
        }
    }
}

extern template bool XWhile::countToEnd<false, XWhile::Passes::Scanned>(movalt::values::ValueRef<CType>&, int32_t,
                                                                        const movalt::operators::NumericForm*,
                                                                        movalt::tree::Frame);
extern template bool XWhile::countToEnd<true, XWhile::Passes::Scanned>(movalt::values::ValueRef<CType>&, int32_t,
                                                                       const movalt::operators::NumericForm*,
                                                                       movalt::tree::Frame);
extern template bool XWhile::countToEnd<false, XWhile::Passes::Planned>(movalt::values::ValueRef<CType>&, int32_t,
                                                                        const movalt::operators::NumericForm*,
                                                                        movalt::tree::Frame);
extern template bool XWhile::countToEnd<true, XWhile::Passes::Planned>(movalt::values::ValueRef<CType>&, int32_t,
                                                                       const movalt::operators::NumericForm*,
                                                                       movalt::tree::Frame);
extern template bool XWhile::countToEnd<false, XWhile::Passes::Written>(movalt::values::ValueRef<CType>&, int32_t,
                                                                        const movalt::operators::NumericForm*,
                                                                        movalt::tree::Frame);
extern template bool XWhile::countToEnd<true, XWhile::Passes::Written>(movalt::values::ValueRef<CType>&, int32_t,
                                                                       const movalt::operators::NumericForm*,
                                                                       movalt::tree::Frame);
extern template bool XWhile::countToEnd<false, XWhile::Passes::Straight>(movalt::values::ValueRef<CType>&, int32_t,
                                                                         const movalt::operators::NumericForm*,
                                                                         movalt::tree::Frame);
extern template bool XWhile::countToEnd<true, XWhile::Passes::Straight>(movalt::values::ValueRef<CType>&, int32_t,
                                                                        const movalt::operators::NumericForm*,
                                                                        movalt::tree::Frame);
extern template bool XWhile::countToEnd<false, XWhile::Passes::Filled>(movalt::values::ValueRef<CType>&, int32_t,
                                                                       const movalt::operators::NumericForm*,
                                                                       movalt::tree::Frame);
extern template bool XWhile::countToEnd<true, XWhile::Passes::Filled>(movalt::values::ValueRef<CType>&, int32_t,
                                                                      const movalt::operators::NumericForm*,
                                                                      movalt::tree::Frame);
extern template bool XWhile::countToEnd<false, XWhile::Passes::Assigned>(movalt::values::ValueRef<CType>&, int32_t,
                                                                         const movalt::operators::NumericForm*,
                                                                         movalt::tree::Frame);
extern template bool XWhile::countToEnd<true, XWhile::Passes::Assigned>(movalt::values::ValueRef<CType>&, int32_t,
                                                                        const movalt::operators::NumericForm*,
                                                                        movalt::tree::Frame);
extern template bool XWhile::countToEnd<false, XWhile::Passes::Planned, true>(movalt::values::ValueRef<CType>&, int32_t,
                                                                        const movalt::operators::NumericForm*,
                                                                        movalt::tree::Frame);
extern template bool XWhile::countToEnd<false, XWhile::Passes::Written, true>(movalt::values::ValueRef<CType>&, int32_t,
                                                                        const movalt::operators::NumericForm*,
                                                                        movalt::tree::Frame);
extern template bool XWhile::countToEnd<false, XWhile::Passes::Straight, true>(movalt::values::ValueRef<CType>&, int32_t,
                                                                        const movalt::operators::NumericForm*,
                                                                        movalt::tree::Frame);
extern template bool XWhile::countToEnd<false, XWhile::Passes::Assigned, true>(movalt::values::ValueRef<CType>&, int32_t,
                                                                        const movalt::operators::NumericForm*,
                                                                        movalt::tree::Frame);
extern template bool XWhile::countToEnd<true, XWhile::Passes::Plain, true>(movalt::values::ValueRef<CType>&, int32_t,
                                                                           const movalt::operators::NumericForm*,
                                                                           movalt::tree::Frame);
extern template bool XWhile::countToEnd<false, XWhile::Passes::Filled, true>(movalt::values::ValueRef<CType>&, int32_t,
                                                                        const movalt::operators::NumericForm*,
                                                                        movalt::tree::Frame);
