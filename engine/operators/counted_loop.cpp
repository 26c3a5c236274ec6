#include "engine/operators/arithmetic.h"
#include "engine/operators/counted_passes.h"
#include "engine/operators/end_across_calls.h"
#include "engine/operators/numeric_form.h"
#include "engine/values/clong.h"
#include "engine/variables/numeric_pass.h"

// A counted loop (FOR) when not debugging, with its plain passes (see counted_passes.h).

[[gnu::always_inline]] inline bool XWhile::stepCounter(movalt::values::ValueRef<CType>& counterSlot, int32_t increment,
                                                        const std::string* name)
{
    return stepNumber(counterSlot, increment, name) || stepByNode();
}

bool XWhile::runBody(bool fast)
{
    if (!body_) return true;
    // Between a counted loop's passes nothing reads the position or the block's value: the block's
    // statements run without the block's own steps.
    if (fast && bodyBlock_)
        bodyBlock_->runStatements();
    else
        body_->Calculate();
    return goesOnAfterBody();
}

void XWhile::runCounted()
{
    // What the loop works with stays in locals: the body may change anything behind the members.
    movalt::values::ValueRef<CType>& counterSlot = counter_->value();
    Expression* const end = end_;
    const int32_t increment = increment_;
    const std::string* const name = counterName_;
    // A pass looks up from its work at least once: after each statement of the body, else here.
    const bool looksUp = !bodyBlock_ || bodyBlock_->count() == 0;
    // An end written as a Number is read once.
    const CType* fixedEnd = end->GetKind() == ImmediateKind ? end->valueWithoutEvaluation() : nullptr;
    if (fixedEnd && fixedEnd->TypeCode() != CType::NumberCode) fixedEnd = nullptr;
    const int32_t fixedLast = fixedEnd ? static_cast<const CLong*>(fixedEnd)->value() : 0;
    // An end computed by arithmetic (n - 1) is had by its form, found once here rather than at each
    // test (an end without one, SizeOf(a) - 1, is left to the condition node at once); the form
    // reads the end's values in the frame that runs the loop.
    const movalt::operators::NumericForm* endForm = fixedEnd ? nullptr : XAr2::formOf(*end);
    const bool endReadDirectly = !endForm && (end->GetKind() == VariableKind || end->GetKind() == ImmediateKind);
    const movalt::tree::Frame* endFrame = end->valueSlot().frame();
    if (!looksUp && fixedEnd &&
        countToEnd<false>(passesOf(counterSlot), counterSlot, fixedLast, nullptr, nullptr))
        return;
    if (!looksUp && endForm && countToEnd<true>(passesOf(counterSlot), counterSlot, 0, endForm, *endFrame))
        return;
    for (;;) {
        // The test: counter <= end on Numbers had without evaluating nodes, else the condition node.
        CType* counter = counterSlot.get();
        int32_t last = fixedLast;
        bool counted = counter && counter->TypeCode() == CType::NumberCode;
        bool decided = false;
        if (counted && !fixedEnd) {
            const CType* endValue = end->valueWithoutEvaluation();
            if (endValue && endValue->TypeCode() == CType::NumberCode) {
                last = static_cast<const CLong*>(endValue)->value();
            } else {
                XAr2::Numeric numeric;
                counted = (endForm ? endForm->evaluate(*endFrame, numeric)
                                   : endReadDirectly && XAr2::numericOperand(*end, numeric)) &&
                          !numeric.real;
                last = numeric.number;
            }
        }
        if (counted) {
            if (looksUp && movalt::debugger::needsAttention() && movalt::debugger::attend()) [[unlikely]] {
                flags = RunTimeError;
                return;
            }
            flags = 0;
            if (static_cast<const CLong*>(counter)->value() > last) {
                setCondition(false);
                return;
            }
        } else {
            bool going = false;
            if (!decideCondition(going, decided)) return;
            if (!going) {
                if (decided) setCondition(false);
                return;
            }
        }
        if (!runBody(true)) {
            if (counted || decided) setCondition(true);
            return;
        }
        if (!stepCounter(counterSlot, increment, name)) {
            if (decided) setCondition(true);
            return;
        }
    }
}

void XWhile::findScan(const movalt::values::ValueRef<CType>& counterSlot)
{
    scanKind_ = increment_ == 1 && scan_.find(*bodyBlock_, end_, counterSlot) ? Scan::Yes : Scan::No;
}

const NumericPass* XWhile::numericPass()
{
    if (!numericPassFound_) findNumericPass();
    return numericPass_.get();
}

void XWhile::findNumericPass()
{
    numericPass_ = NumericPass::compile(*bodyBlock_, counter_ != nullptr, counter_ ? nullptr : step_);
    numericPassFound_ = true;
    if (numericPass_ && counter_ && numericPass_->keepsEnd(XAr2::formOf(*end_), *this, *counter_))
        endKept_ = EndKept::ByPlan;
    else if (!numericPass_ && counter_ && XAr2::formOf(*end_) &&
             movalt::operators::endSurvivesBody(*end_, *bodyBlock_, *counter_, *this))
        endKept_ = EndKept::AcrossCalls;
    // A WHILE's plan that writes runs as one that chooses, IFs or not; so does one whose step it
    // takes (FOR (...; i >= 0; i := i - 1)), which those passes run planned.
    if (numericPass_ && numericPass_->writes())
        plannedPasses_ = numericPass_->chooses() || !counter_ ? Passes::Written : Passes::Straight;
    if (numericPass_ && !counter_ && numericPass_->steps()) plannedPasses_ = Passes::Written;
    if (numericPass_ && numericPass_->assignsAlone()) plannedPasses_ = Passes::Assigned;
    if (numericPass_ && numericPass_->fills()) plannedPasses_ = Passes::Filled;
}
