#include "engine/operators/comparison.h"
#include "engine/operators/end_across_calls.h"
#include "engine/operators/tested_passes.h"
#include "engine/variables/variable_node.h"

// A WHILE (and a FOR with a step of its own) when not debugging, with its plain passes, apart from
// the other loops: the compiler weighs what it takes inline into the passes of a loop against the
// whole file, and the counted loops' passes keep their share.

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
    if (!looksUp && kind != Test::None && testToEnd(testedPasses(), kind)) return;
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
    else if (test_.condition)
        testKind_ = pairTest_.compile(test_) ? Test::Pair : Test::Condition;
    else
        testKind_ = keepsBound() ? Test::Kept : Test::Condition;
}

bool XWhile::keepsBound()
{
    if (!boundLooked_) findKeptBound();
    return keptBound_ && keptBound_->compile(test_);
}

void XWhile::findKeptBound()
{
    boundLooked_ = true;
    // A body without statements leaves every test to the condition's nodes (see runTested).
    auto kept = std::make_unique<movalt::operators::KeptBound>();
    if (condition_->GetKind() != ComparisonKind || bodyBlock_->count() == 0 || !kept->compile(test_)) return;
    Expression* bound = condition_->child(1);
    const XVariable* local = XVariable::plainRead(*condition_->child(0));
    if (!local) {
        bound = condition_->child(0);
        local = XVariable::plainRead(*condition_->child(1));
    }
    if (!local || !local->variable()) return;
    // The compared local stands where a counted loop's counter stands: the bound must not read it.
    // The step's node, which runs beside a plan too, must leave the bound as it is wherever it is.
    const Var& compared = *local->variable();
    if (step_ && !movalt::operators::endSurvivesBody(*bound, *step_, compared, *this)) return;
    const NumericPass* plan = numericPass();
    if (plan && plan->keepsEnd(&kept->bound(), *this, compared))
        endKept_ = EndKept::ByPlan;
    else if (movalt::operators::endSurvivesBody(*bound, *bodyBlock_, compared, *this))
        endKept_ = EndKept::AcrossCalls;
    if (endKept_ != EndKept::No) keptBound_ = std::move(kept);
}

template <XWhile::Passes P>
bool XWhile::testToEnd(Test kind)
{
    // Kept after Pair: the other kinds are told apart in as many steps as before there was one.
    return kind == Test::Constant ? testToEnd<P>(constantTest_)
           : kind >= Test::Pair   ? (kind == Test::Pair ? testToEnd<P>(pairTest_) : testToKeptBound<P>())
                                  : testToEnd<P>(test_);
}

template <XWhile::Passes P>
bool XWhile::testToKeptBound()
{
    if constexpr (P != Passes::Scanned) {
        if (P != Passes::Plain || endKept_ == EndKept::AcrossCalls) return testToEnd<P>(*keptBound_);
    }
    return testToEnd<P>(test_);
}

bool XWhile::testToEnd(Passes passes, Test kind)
{
    switch (passes) {
    case Passes::Scanned: return testToEnd<Passes::Scanned>(kind);
    case Passes::Planned: return testToEnd<Passes::Planned>(kind);
    // A plan dropped at a write leaves the rest of the run to the plain passes.
    case Passes::Written: return testToEnd<Passes::Written>(kind) || (!numericPass_ && testToEnd<Passes::Plain>(kind));
    default: return testToEnd<Passes::Plain>(kind);
    }
}

void XWhile::findQuietPasses()
{
    auto quiet = std::make_unique<movalt::operators::QuietPasses>();
    scanKind_ = !step_ && plannedPasses_ != Passes::Written && quiet->find(*bodyBlock_, *condition_) ? Scan::Yes
                                                                                                     : Scan::No;
    if (scanKind_ == Scan::Yes) quietPasses_ = std::move(quiet);
}
