#pragma once

#include "engine/operators/character_scan.h"
#include "engine/operators/comparison.h"
#include "engine/operators/condition_pair.h"
#include "engine/operators/constant_comparison.h"
#include "engine/operators/kept_bound.h"
#include "engine/operators/quiet_passes.h"
#include "engine/tree/expression.h"

class NumericPass;
class Var;
namespace movalt::operators {
class NumericForm;
}

// IF ... THEN ... ELSE ... END and cond -> statement: the condition is the child, the branches are
// parts. A flag raised in a branch leaves the conditional and travels on.
class XConditional : public Expression {
public:
    XConditional(Expression* condition, Expression* thenPart, Expression* elsePart);

    Expression* thenPart() const noexcept { return then_; }
    Expression* elsePart() const noexcept { return else_; }
    // The branches that are blocks, else null.
    XBlock* thenBlock() const noexcept { return thenBlock_; }
    XBlock* elseBlock() const noexcept { return elseBlock_; }

    void Calculate() override;
    // Calculate when not debugging, but for running the branch chosen when that is a block (see
    // conditional_statement.h, where it is inline for the blocks that run their statements through
    // it): the block, which the caller runs as runWhole would (the conditional taking over the flags
    // the block then raises); null when the conditional did all its work. A branch that holds only a
    // conditional (an ELSE IF) is followed here, out of line, down to the last branch of the chain.
    XBlock* choosePlain();
    // choosePlain for a conditional of such a chain (see XBlock::runElseIf): a branch that holds only a
    // conditional is returned like any other block.
    XBlock* chooseInChain();
    // Whether branch, a block that chooseInChain returned, holds only a conditional: the plain pair
    // (found with the test, before any block is returned) leaves out just those, so the chain's walk
    // down reads no statements of the branch to tell.
    bool chainsTo(const XBlock& branch) const noexcept { return &branch != plainThen_ && &branch != plainElse_; }
    // chooseInChain for a condition whose result the caller had by a test of its own (a loop's pass
    // that runs as a plan, see NumericPass): the rest of the conditional's work is done as there.
    XBlock* chooseDecided(bool result);
    void Calc() override;
    // Whether plain runs test the condition by the forms of its comparisons (see ConditionTest),
    // found at the first plain run: such a test reads values and changes nothing.
    bool testsByForms() const noexcept { return testKind_ == Test::Condition; }
    // Else-part and then-part before itself, then-part and else-part after.
    void Recursion(const std::function<void(Expression&)>& visit, bool preorder) override;
    bool OwnIndent() const override { return true; }
    void print(std::ostream& os) const override;

private:
    // Keeps the condition's result as the node's value and runs the branch it chooses.
    void choose(bool condition);
    // The steps of choosePlain before a branch is chosen: false when the conditional did all its work.
    bool decidePlain(bool& result);
    // decidePlain's steps once the condition's result is had: false when an abort ends the run.
    bool takeDecision(bool result);
    // choosePlain and chooseInChain, which differ in the pair of branches they return as blocks: read
    // after the decision, since the first plain run finds the plain pair with the test.
    template <XBlock* XConditional::*ThenBlock, XBlock* XConditional::*ElseBlock>
    XBlock* chooseBetween();
    // chooseBetween's choice once the condition is decided: the branch to run as a block, or null when
    // it ran here (see runPart) or there is none.
    template <XBlock* XConditional::*ThenBlock, XBlock* XConditional::*ElseBlock>
    XBlock* chosen(bool result);
    // A branch of a plain run that choosePlain does not return: an ELSE IF chain, or a part that is no
    // block (inline in each loop's passes, which the conditional's own file no longer holds).
    void runPart(Expression& part);
    // Calculate when the condition is not had as a numeric test: the children, then Calc.
    void calculateInTree();
    // The condition's value by the test found at the first plain run (see testKind_); false when the
    // condition has none, or its values do not fit.
    bool testPlain(bool& result);
    // testPlain's kinds that are not inline where the passes of loops take it, so that every loop
    // keeps its registers: a character's comparison, a pair around texts, and the first plain run's,
    // which finds the test.
    [[gnu::noinline]] bool testOutOfLine(bool& result);
    // The first plain run's testPlain: finds the condition's test, then tests by it.
    bool findTest(bool& result);

    Expression* then_;
    Expression* else_;
    // The branches that are blocks, else null.
    XBlock* thenBlock_ = nullptr;
    XBlock* elseBlock_ = nullptr;
    // The same but for a block that holds only a conditional, found with the test (the blocks are
    // complete by then): the branches choosePlain returns, so that deciding whether to follow a chain
    // costs the branches that are not one nothing.
    XBlock* plainThen_ = nullptr;
    XBlock* plainElse_ = nullptr;
    // How the condition is tested, found at the first plain run: by the numeric test of its
    // comparisons (see numericCondition), by the comparison of a local (Constant) or of an expression
    // with a constant, by an AND or OR of a local's comparison with a constant and another condition
    // (Pair; TextPair where the other condition compares texts, see ConditionPair::testAroundTexts),
    // by the comparison of a character of a text with a constant character (Character), or (None)
    // only by evaluating its nodes.
    enum class Test : uint8_t { Unknown, None, Condition, Constant, Expression, Pair, TextPair, Character };
    Test testKind_ = Test::Unknown;
    movalt::operators::ConditionTest test_;
    movalt::operators::ConstantComparison constantTest_;
    movalt::operators::ConditionPair pairTest_;
};

// WHILE, and both forms of FOR: the condition is evaluated before each pass, the body is run, then
// the step (FOR). EXIT ends the loop, LOOP goes on with the step, RETURN leaves it for the function.
class XWhile : public Expression {
public:
    // counter: the variable of a counted FOR (for printing), else null.
    XWhile(Expression* condition, Expression* body, Expression* step, const Var* counter = nullptr);
    ~XWhile() override;

    Expression* condition() const noexcept { return condition_; }
    Expression* body() const noexcept { return body_; }
    // The step of a FOR (an assignment), null for a WHILE.
    Expression* step() const noexcept { return step_; }

    void Calculate() override;
    void Calc() override;
    // Body, step and condition before itself; condition, step and body after.
    void Recursion(const std::function<void(Expression&)>& visit, bool preorder) override;
    bool OwnIndent() const override { return true; }
    void print(std::ostream& os) const override;

private:
    // Evaluates the condition node; false when the loop failed (its flags are set).
    bool testCondition(bool& result);
    // testCondition's steps once the condition node is evaluated.
    bool takeCondition(bool& result);
    // testCondition when not debugging, for the passes that no test without evaluation takes: a
    // comparison decides (see XComparison::decide, and decided is then set), and the loop does not
    // copy its Bool at each pass; setCondition makes the loop's value when the loop ends. False when
    // the loop failed.
    bool decideCondition(bool& result, bool& decided);
    // Runs the body (fast: as a counted loop runs it when not debugging); false when the loop ends
    // there (EXIT, RETURN or a failure, its flags set).
    bool runBody(bool fast);
    // After the body ran: true when the loop goes on; else the loop ends, an error or EXIT having
    // been taken over from the body (a RETURN passes on).
    bool goesOnAfterBody();
    // The step of a counted loop; false when it failed.
    bool stepCounter(movalt::values::ValueRef<CType>& counterSlot, int32_t increment, const std::string* name);
    // The step on the Number that the counter holds, in place: that Number, or null, with nothing
    // done, when the counter holds anything else (which the body may have put there).
    static CType* stepNumber(movalt::values::ValueRef<CType>& counterSlot, int32_t increment, const std::string* name);
    // The step of a counter that holds anything else, by the step node; false when it failed.
    bool stepByNode();
    // How runTested tests the condition: by the comparison of a local with a constant (Constant), by
    // an AND or OR of such a comparison and another condition (Pair), by the forms of the condition's
    // comparisons (Condition, see numericCondition), by the comparison of a local with a bound that
    // the passes keep (Kept, see keptBound_), or (None) only by evaluating its nodes.
    enum class Test : uint8_t { Unknown, None, Condition, Constant, Pair, Kept };
    static_assert(Test::Kept > Test::Pair, "testToEnd tells Kept from Pair last");
    // A WHILE, or a FOR with its own step, whose body is a block, when not debugging.
    void runTested();
    // runTested's first run: finds how the condition is tested (see testKind_).
    void findTest();
    // Whether the condition, compiled into test_, compares a local with a bound that the passes keep
    // (see keptBound_), that being found at the first call.
    bool keepsBound();
    // keepsBound's look at the condition's nodes, the body and the step, out of line: made once.
    [[gnu::noinline]] void findKeptBound();
    // A counted loop when not debugging: while the counter and the end are Numbers had without
    // evaluating nodes, counter <= end and counter := counter + increment work on the counter's
    // value, and the condition and step nodes do the work otherwise.
    void runCounted();
    // runCounted's passes while the counter is a Number and the body a block of statements, with the
    // end a fixed Number (last) or, Computed, the Number that endForm computes in endFrame before
    // each pass: true when the loop ended, false when the counter or the end became something else
    // before a test (runCounted goes on from that test). The passes are Plain; or Scanned, those that
    // scan_ finds quiet being skipped; or Planned, the body running as its NumericPass; or Written,
    // as a NumericPass that writes elements; or Straight, as one that writes elements and holds no
    // IF; or Assigned, as a NumericPass of assignments alone; or Filled, as one that fills elements
    // (each a code, and a file, of its own: other loops pay nothing for it, and the IFs' code takes
    // no registers from the loops without; see counted_passes.h). Kept out of line: merged into
    // runCounted, the passes are compiled into longer code.
    enum class Passes : uint8_t { Plain, Scanned, Planned, Written, Straight, Assigned, Filled };
    // The Number that endForm computes in endFrame, into last; false for any other value.
    static bool readEnd(const movalt::operators::NumericForm& endForm, movalt::tree::Frame endFrame, int32_t& last);
    // countToEnd with the planned passes of that kind (passes) up to the end that endForm computes,
    // which they keep (see endKept_), read once. Out of line, beside the planned passes: the plain
    // passes' file keeps its size.
    [[gnu::noinline]] bool countToKeptEnd(Passes passes, movalt::values::ValueRef<CType>& counterSlot,
                                          const movalt::operators::NumericForm& endForm, movalt::tree::Frame endFrame);
    // Kept: planned passes up to an end that they keep (see endKept_), read once into last and again
    // from endForm after a pass or a step that the statements' own paths finished; a kind of its
    // own, so that the other loops pay nothing for it. Kept and Computed: plain passes up to an end
    // kept across their calls, computed before the first pass and again after a pass that raised a
    // flag or ran while debugging, or a step that the counter's node made.
    template <bool Computed, Passes P, bool Kept = false>
    [[gnu::noinline]] bool countToEnd(movalt::values::ValueRef<CType>& counterSlot, int32_t last,
                                      const movalt::operators::NumericForm* endForm, movalt::tree::Frame endFrame);
    // countToEnd with the passes of that kind.
    template <bool Computed>
    bool countToEnd(Passes passes, movalt::values::ValueRef<CType>& counterSlot, int32_t last,
                    const movalt::operators::NumericForm* endForm, movalt::tree::Frame endFrame)
    {
        // An end that the planned passes keep is read once for them (see endKept_); a plan dropped at
        // a write leaves the rest of the run to the plain passes, which read it at each test.
        if constexpr (Computed) {
            if (endKept_ != EndKept::No) {
                // Kept across calls, the loop has no plan and scans no characters: its passes are plain.
                if (endKept_ == EndKept::AcrossCalls)
                    return countToEnd<true, Passes::Plain, true>(counterSlot, last, endForm, endFrame);
                if (passes != Passes::Plain)
                    return countToKeptEnd(passes, counterSlot, *endForm, endFrame) ||
                           (!numericPass_ && countToEnd<true, Passes::Plain>(counterSlot, last, endForm, endFrame));
            }
        }
        switch (passes) {
        case Passes::Scanned: return countToEnd<Computed, Passes::Scanned>(counterSlot, last, endForm, endFrame);
        case Passes::Planned: return countToEnd<Computed, Passes::Planned>(counterSlot, last, endForm, endFrame);
        case Passes::Assigned: return countToEnd<Computed, Passes::Assigned>(counterSlot, last, endForm, endFrame);
        // A plan dropped at a write leaves the rest of the run to the plain passes.
        case Passes::Written:
            return countToEnd<Computed, Passes::Written>(counterSlot, last, endForm, endFrame) ||
                   (!numericPass_ && countToEnd<Computed, Passes::Plain>(counterSlot, last, endForm, endFrame));
        case Passes::Straight:
            return countToEnd<Computed, Passes::Straight>(counterSlot, last, endForm, endFrame) ||
                   (!numericPass_ && countToEnd<Computed, Passes::Plain>(counterSlot, last, endForm, endFrame));
        case Passes::Filled:
            return countToEnd<Computed, Passes::Filled>(counterSlot, last, endForm, endFrame) ||
                   (!numericPass_ && countToEnd<Computed, Passes::Plain>(counterSlot, last, endForm, endFrame));
        default: return countToEnd<Computed, Passes::Plain>(counterSlot, last, endForm, endFrame);
        }
    }
    // The kind of countToEnd's passes, found at the loop's first run (see scansCharacters and
    // numericPass).
    Passes passesOf(const movalt::values::ValueRef<CType>& counterSlot)
    {
        return scansCharacters(counterSlot) ? Passes::Scanned : numericPass() ? plannedPasses_ : Passes::Plain;
    }
    // Whether the counted loop's passes may be skipped by scan_, found at its first run (findScan),
    // inline: loops that run often and briefly pay a test for it.
    bool scansCharacters(const movalt::values::ValueRef<CType>& counterSlot)
    {
        if (scanKind_ == Scan::Unknown) [[unlikely]]
            findScan(counterSlot);
        return scanKind_ == Scan::Yes;
    }
    void findScan(const movalt::values::ValueRef<CType>& counterSlot);
    // Whether a WHILE's quiet passes may be skipped by quietPasses_ (see QuietPasses::find).
    void findQuietPasses();
    // The loop's value after a counted test that the nodes did not make.
    void setCondition(bool going);
    // The plan of the passes of countToEnd and testToEnd (see NumericPass), found at the loop's first
    // run; null when the body's statements are not all of its shape, or once the plan is dropped.
    // A plan that writes elements runs Written passes (a counted loop's also Straight ones); only a
    // counted loop's plan may fill them.
    const NumericPass* numericPass();
    // numericPass's work at the loop's first run, out of line: the loops' runs call numericPass.
    [[gnu::noinline]] void findNumericPass();
    // runTested's passes while test (a local's comparison with a constant, or the forms of the
    // condition's comparisons) has the condition and the body is a block of statements, each of
    // which looks up from its work: true when the loop ended, false when a test could not be had so
    // (runTested then evaluates the condition's nodes from that test on), or when a write dropped the
    // plan. The passes are Plain; Planned, the body running as its NumericPass; Written, as one that
    // writes elements; or Scanned, planned too, those that quietPasses_ finds quiet being skipped.
    // Out of line, as countToEnd.
    template <Passes P, class Tester>
    [[gnu::noinline]] bool testToEnd(const Tester& test);
    // testToEnd with the test of that kind, which is not None. A bound kept by the plan alone (see
    // endKept_) is kept by the planned passes only, and the scanned passes test their condition as
    // the scan does.
    template <Passes P>
    bool testToEnd(Test kind);
    // testToEnd for the Kept test: with keptBound_ where the passes keep it, else with test_.
    template <Passes P>
    bool testToKeptBound();
    bool testToEnd(Passes passes, Test kind);
    // The kind of testToEnd's passes, found at the loop's first run (see numericPass and
    // findQuietPasses).
    Passes testedPasses()
    {
        if (!numericPass()) return Passes::Plain;
        if (scanKind_ == Scan::Unknown) [[unlikely]]
            findQuietPasses();
        return scanKind_ == Scan::Yes ? Passes::Scanned : plannedPasses_;
    }

    Expression* condition_;
    Expression* body_;
    XBlock* bodyBlock_ = nullptr;
    Expression* step_;
    const Var* counter_;
    // For a counted loop: the end, the increment and the counter's name as values take it.
    Expression* end_ = nullptr;
    int32_t increment_ = 0;
    const std::string* counterName_ = nullptr;
    std::unique_ptr<NumericPass> numericPass_;
    bool numericPassFound_ = false;
    // Whether a counted loop's computed end keeps its Number across the passes that run as planned
    // (see NumericPass::keepsEnd): runCounted then computes it once for them, and countToEnd again
    // only after a pass or a step that the statements' own paths finished.
    // AcrossCalls: it keeps it across the plain passes of a body without a plan, whatever they call
    // (see endSurvivesBody). The same for a WHILE's bound (see keptBound_), across its planned
    // passes or across all of them.
    enum class EndKept : uint8_t { No, ByPlan, AcrossCalls };
    EndKept endKept_ = EndKept::No;
    Passes plannedPasses_ = Passes::Planned;
    // How runTested tests the condition, found at its first run (each activation of a function runs
    // its loops again).
    Test testKind_ = Test::Unknown;
    movalt::operators::ConditionTest test_;
    movalt::operators::ConstantComparison constantTest_;
    movalt::operators::ConditionPair pairTest_;
    // For a WHILE comparing a local with a bound that nothing its passes and its step run changes
    // (i < SizeOf(labels)): the test that computes the bound once per run of the loop, and again
    // after a pass that raised a flag or ran while debugging. Made only for a loop of that shape,
    // whose look is made once (boundLooked_).
    std::unique_ptr<movalt::operators::KeptBound> keptBound_;
    bool boundLooked_ = false;
    // For a counted loop that takes a text's characters in turn: the scan of the passes whose
    // character fails the test; for a WHILE walking a text, of its quiet passes. Whether the loop
    // scans is found at its first run.
    enum class Scan : uint8_t { Unknown, No, Yes };
    Scan scanKind_ = Scan::Unknown;
    movalt::operators::CharacterScan scan_;
    // Made only for a loop of that shape: every loop holds one's room.
    std::unique_ptr<movalt::operators::QuietPasses> quietPasses_;
};

[[gnu::always_inline]] inline bool XWhile::goesOnAfterBody()
{
    // The body's flags arrive here through the parent link; LOOP goes on with the step.
    if (!(flags & (RunTimeError | ExitFlag | ReturnFlag))) [[likely]]
        return true;
    if (flags & RunTimeError)
        failSilently();
    else if (flags & ExitFlag)
        flags = 0;
    return false;
}

[[gnu::always_inline]] inline bool XWhile::decideCondition(bool& result, bool& decided)
{
    if (condition_->GetKind() != ComparisonKind) return testCondition(result);
    decided = static_cast<XComparison*>(condition_)->decide(result);
    if (!decided) [[unlikely]]
        return takeCondition(result);
    flags = 0;
    return true;
}

// LOOP and EXIT: raise their flag, which climbs to the nearest running loop (also in a caller).
class XJump : public Expression {
public:
    void Calc() override;
    bool holdsValue() const override { return false; }

protected:
    XJump(int32_t kind, int32_t flag) : Expression(kind), flag_(flag) {}

private:
    int32_t flag_;
};

class XLoop : public XJump {
public:
    XLoop() : XJump(LoopKind, LoopFlag) {}
    void print(std::ostream& os) const override;
};

class XBreak : public XJump {
public:
    XBreak() : XJump(BreakKind, ExitFlag) {}
    void print(std::ostream& os) const override;
};
