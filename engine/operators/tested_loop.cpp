#include "engine/operators/comparison.h"
#include "engine/operators/control_flow.h"
#include "engine/variables/block_statements.h"

// The passes of a WHILE (and of a FOR with a step of its own) when not debugging, apart from the
// other loops: the compiler weighs what it takes inline into the passes of a loop against the whole
// file, and the counted loops' passes keep their share.

void XWhile::runTested()
{
    // A condition of numeric comparisons is tested without evaluating its nodes (see
    // numericCondition, whose forms are found once here), and the loop's value is then made only
    // when the loop ends; any other condition, or one whose values do not fit, is evaluated as a
    // node, which reports what is wrong.
    // A pass looks up from its work at least once: after each statement of the body, else here.
    const bool looksUp = bodyBlock_->count() == 0;
    movalt::operators::ConditionTest numericTest;
    movalt::operators::ConstantComparison constantTest;
    const bool testable = numericTest.compile(*condition_);
    // Only a local's comparison with a constant: choosing between two tests at every pass would cost
    // the commonest loops more than an expression's test saves.
    const bool constant = testable && constantTest.compile(numericTest) && constantTest.comparesLocal();
    if (!looksUp && testable && (constant                ? testToEnd(constantTest)
                                 : numericTest.condition ? testPairedToEnd(numericTest)
                                                         : testToEnd(numericTest)))
        return;
    for (;;) {
        bool going = false;
        const bool numeric = constant ? constantTest.test(going) : testable && numericTest.test(going);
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
        } else if (!testCondition(going) || !going) {
            return;
        }
        if (!bodyBlock_->runWhole() && !goesOnAfterBody()) [[unlikely]] {
            if (numeric) setCondition(true);
            return;
        }
        if (step_ && (evaluate(step_) & RunTimeError)) [[unlikely]] {
            if (numeric) setCondition(true);
            failSilently();
            return;
        }
    }
}

bool XWhile::testPairedToEnd(const movalt::operators::ConditionTest& test)
{
    movalt::operators::ConditionPair pair;
    return pair.compile(test) ? testToEnd(pair) : testToEnd(test);
}

template <class Test>
bool XWhile::testToEnd(const Test& test)
{
    // What runTested does for the commonest loops in fewer steps: between passes, as between a counted
    // loop's, nothing reads the body block's position or value.
    XBlock& body = *bodyBlock_;
    for (;;) {
        bool going = false;
        if (!test.test(going)) [[unlikely]]
            return false;
        condition_->flags = 0;
        flags = 0;
        if (!going) {
            setCondition(false);
            return true;
        }
        if (!body.runEachStatement() && !goesOnAfterBody()) [[unlikely]] {
            setCondition(true);
            return true;
        }
        if (step_ && (evaluate(step_) & RunTimeError)) [[unlikely]] {
            setCondition(true);
            failSilently();
            return true;
        }
    }
}
