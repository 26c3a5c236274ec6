#include "engine/operators/comparison.h"
#include "engine/operators/control_flow.h"
#include "engine/variables/block_statements.h"
#include "engine/variables/numeric_pass_run.h"

// The passes of a WHILE (and of a FOR with a step of its own) when not debugging, apart from the
// other loops: the compiler weighs what it takes inline into the passes of a loop against the whole
// file, and the counted loops' passes keep their share.

void XWhile::runTested()
{
    // A condition of numeric comparisons is tested without evaluating its nodes (see
    // numericCondition, whose forms are found at the first run), and the loop's value is then made
    // only when the loop ends; so is a comparison that decides on its evaluated operands. Any other
    // condition, or one whose values do not fit, is evaluated as a node, which reports what is wrong.
    // A pass looks up from its work at least once: after each statement of the body, else here.
    const bool looksUp = bodyBlock_->count() == 0;
    if (testKind_ == Test::Unknown) findTest();
    const Test kind = testKind_;
    if (!looksUp && kind != Test::None &&
        (numericPass() ? testToEnd<Passes::Planned>(kind) : testToEnd<Passes::Plain>(kind)))
        return;
    for (;;) {
        bool going = false;
        bool decided = false;
        const bool numeric = kind == Test::Constant                          ? constantTest_.test(going)
                             : kind == Test::Condition || kind == Test::Pair ? test_.test(going)
                                                                             : false;
        if (numeric) [[likely]] {
            if (looksUp && movalt::debugger::needsAttention() && movalt::debugger::attend()) [[unlikely]] {
                flags = RunTimeError;
                return;
            }
            condition_->flags = 0;
            flags = 0;
            if (!going) {
                setCondition(false);
                return;
            }
        } else {
            // Values that the test found does not take may be those of this run alone: the next run
            // finds its test again.
            if (kind != Test::None) testKind_ = Test::Unknown;
            if (!decideCondition(going, decided)) return;
            if (!going) {
                if (decided) setCondition(false);
                return;
            }
        }
        if (!bodyBlock_->runWhole() && !goesOnAfterBody()) [[unlikely]] {
            if (numeric || decided) setCondition(true);
            return;
        }
        if (step_ && (evaluate(step_) & RunTimeError)) [[unlikely]] {
            if (numeric || decided) setCondition(true);
            failSilently();
            return;
        }
    }
}

void XWhile::findTest()
{
    // Only a local's comparison with a constant has a test of its own: choosing between two tests at
    // every pass would cost the commonest loops more than an expression's test saves.
    if (!test_.compile(*condition_))
        testKind_ = Test::None;
    else if (constantTest_.compile(test_) && constantTest_.comparesLocal())
        testKind_ = Test::Constant;
    else
        testKind_ = test_.condition && pairTest_.compile(test_) ? Test::Pair : Test::Condition;
}

template <XWhile::Passes P>
bool XWhile::testToEnd(Test kind)
{
    return kind == Test::Constant ? testToEnd<P>(constantTest_)
           : kind == Test::Pair   ? testToEnd<P>(pairTest_)
                                  : testToEnd<P>(test_);
}

template <XWhile::Passes P, class Tester>
bool XWhile::testToEnd(const Tester& test)
{
    // What runTested does for the commonest loops in fewer steps: between passes, as between a counted
    // loop's, nothing reads the body block's position or value. A body that runs as a NumericPass
    // leaves the position that errors name to be set before anything else can read it: where the
    // passes end here, and before the step's node.
    XBlock& body = *bodyBlock_;
    const NumericPass* const plan = P == Passes::Planned ? numericPass_.get() : nullptr;
    NumericPass::Settled settled = 0;
    const Expression* marked = nullptr;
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
        bool ran;
        if constexpr (P == Passes::Planned)
            ran = plan->run(body, *body.valueSlot().frame(), settled, marked);
        else
            ran = body.runEachStatement();
        if (!ran && !goesOnAfterBody()) [[unlikely]] {
            setCondition(true);
            return true;
        }
        if (step_) {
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
}
