#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/operators/comparison.h"
#include "engine/operators/condition_pair.h"
#include "engine/operators/constant_comparison.h"
#include "engine/operators/numeric_form.h"
#include "engine/tree/frame_slot.h"
#include "engine/variables/chained_element.h"

class CBool;
class XBlock;
class XConditional;
class XVariable;
class Var;

// A pass of a loop whose body holds nothing but numeric assignments to locals and IFs on a
// comparison, or an AND or OR of two, that choose between blocks of such assignments and such IFs
// (an IF alone in a block makes an ELSE IF chain), one IF at least (x := row[j]; IF x > limit THEN
// total := total + x; ELSE ...; or, walking a text, IF path[k] = "." AND dot < 0 THEN dot := k;
// END; k := k - 1), run as a list found once instead of each statement finding its own path: each
// value is had by its form, the condition by its test, and the assignment puts the value into the
// local's Number or Real in place. A value that a step does not take (another kind, a position
// outside, an empty local) hands the rest of the pass over to the statements' own paths from that
// statement on, before anything of it changed; so does a look-up (after each statement, as there)
// that finds work to do. Handed over inside a branch, the branch goes on by its statements' own
// paths, and so does each branch around it from the IF that held it.
//
// An IF may also test a variable holding a Bool (IF contact THEN, NOT done, or as an operand of an
// AND or OR), and an assignment in a branch may give a local a constant Bool (contact := FALSE), into
// the Bool it holds. A branch may hold statements that the plan does not run itself (a call, a PRINT,
// a RETURN): a pass reaching one hands itself over there, so that a loop whose branches seldom call
// out (AAdd(e.offs, i / rate) when a threshold is crossed) runs its quiet passes as planned.
//
// What a statement's own path leaves besides its value (its node's flags and value, the value's
// name, a branch's value) stays so from one pass to the next, since nothing but the statements
// change it: a statement leaves it as its own path does the first time it runs in a loop's run, and
// is then settled, until a pass is handed over. The position that errors name is set where the
// statements' own paths would leave it before anything can read it: at a look-up that finds work,
// where a pass is handed over, and at the end of each pass. So an ELSE IF chain costs a pass its
// tests and the values of its conditionals alone: the blocks that lead down it, once settled, need
// nothing of their own on the way back up but the position of the outermost.
//
// A statement of the body may also write a Number or Real into an element of a grid, g[i][j] := x
// (g a local, each position a local, a local plus or minus a constant, or a constant), in place
// into a Number or Real of the Array row that the slots name, or into an FVector or IVector row.
// Such a write makes a body without IF worth planning, its own path finding its element anew at
// every pass. A branch may hold such writes too, and flat ones a[i] := x (a a local, i as a grid's
// positions), stepping their own element or not (counts[i] := counts[i] + 1): such a branch runs as
// a nested one (runNested). A write that hands a pass over (rows being filled with new values,
// fields named by a variable) drops the plan: the loop's passes are its statements' own from the
// next one on (see dropped). The passes of a plan with writes are a kind of their own (run<true>),
// so that the other planned loops pay nothing for them.
//
// A counted loop's body of assignments and element writes a[i] := x alone (a a local, i as a grid's
// positions), as Arrays and vectors are filled, is a plan of its own (runFills): its writes also
// give the elements of other types that they meet (the Nils of a new Array) way to the value, as
// their own path does, which only a Number computed by a form leaves to that path.
class NumericPass {
public:
    // Which statements are settled, one bit each: none at the start of a loop's run.
    using Settled = uint64_t;

    // Null unless every statement of body is of that shape. Only a counted loop's plan (counted) may
    // fill elements, or hold assignments alone. A WHILE's step (FOR (...; ...; i := i - 1)) that is
    // such an assignment is planned beside the body, for runStep.
    static std::unique_ptr<NumericPass> compile(const XBlock& body, bool counted, const Expression* step = nullptr);
    NumericPass();
    ~NumericPass();

    // One pass of body, whose locals are in frame: what body.runEachStatement() does, but for the
    // position that errors name, which marked then names when it is to be set (see setPosition); and
    // false too for a pass handed over at a statement that the plan leaves to its own path, which may
    // have changed anything, a kept end's values too.
    // Writes: whether the plan has element writes; Chooses: whether it has IFs. Inline in
    // numeric_pass_run.h.
    template <bool Writes = false, bool Chooses = true>
    bool run(XBlock& body, movalt::tree::Frame frame, Settled& settled, const Expression*& marked) const;
    // Sets the position that marked names, if any: before anything can read it.
    static void setPosition(const Expression*& marked);
    // Whether the plan has element writes, and whether it is no longer worth running (see above).
    bool writes() const noexcept { return !writes_.empty(); }
    // Whether the plan has IFs; whether it holds assignments alone, which runAssignments runs;
    // whether it fills elements (and assigns), which runFills runs.
    bool chooses() const noexcept { return !choices_.empty(); }
    bool assignsAlone() const noexcept { return !chooses() && !writes() && !fills(); }
    bool fills() const noexcept { return !fills_.empty(); }
    // run for a plan that assignsAlone, without the look at each statement's kind: the passes of
    // such loops are mostly the loop itself.
    bool runAssignments(XBlock& body, movalt::tree::Frame frame, Settled& settled) const;
    // run for a plan that fills, with the fill's position to set in marked.
    bool runFills(XBlock& body, movalt::tree::Frame frame, Settled& settled, const Expression*& marked) const;
    bool dropped() const noexcept { return dropped_; }
    // Whether the plan holds a WHILE's step, which runStep runs.
    bool steps() const noexcept { return step_ >= 0; }
    // Whether a counted loop's end, or a WHILE's bound compared with counter, whose form is form (if
    // any), comes to the same Number at every pass that runs as planned: the form is arithmetic over
    // constants and locals of loop's function that no assignment of the plan changes, neither the
    // counter nor a parameter (which may share its value with an element that a write changes in
    // place); or over the sizes of variables that none changes (SizeOf(force) - 1, force a parameter
    // too: no planned step changes a container's count); or over the sizes of elements that none
    // replaces (SizeOf(adj[u]) - 1, see keptElement).
    bool keepsEnd(const movalt::operators::NumericForm* form, const Expression& loop, const Var& counter) const;
    // The loop's step as its own path runs it, planned as the body's assignments are, so that the
    // statements stay settled across it; false, with nothing changed, where it is not planned or does
    // not take the values, and the step's node then does the work. Inline in numeric_pass_run.h, for
    // the passes of a plan with writes alone: in the other planned passes, the longer code costs the
    // loops without a step more than the step gains.
    bool runStep(movalt::tree::Frame frame, Settled& settled) const;

private:
    // v := x with v a local: the node, v's slot and x, which is an element a[i] with a and i locals
    // (read from their slots), a step v + y or v - y of v itself (y read as the operand's shape
    // says, a constant y as it lies: ConstantStep, an element a[i] from the slots: ElementStep), or
    // any other numeric operand.
    // In a nested branch, also a constant Bool (truth) into the Bool the local holds (Bool), or a
    // statement left to its own path (OwnPath, without node). Neither is a case of changeInPlace,
    // which gives them up as values it does not take: handOverAssignment then takes them, so that
    // the other assignments' passes pay nothing for them.
    enum class Source : uint8_t { Operand, Element, Step, ConstantStep, ElementStep, Bool, OwnPath };
    struct Assignment {
        XVariable* node = nullptr;
        Settled bit = 0;
        int32_t target = 0;
        Source source = Source::Operand;
        bool subtracts = false;
        bool truth = false;
        int32_t container = 0;
        int32_t position = 0;
        movalt::operators::NumericOperand value;
    };
    // How a Choice tests its condition, as the conditional's own test does: a comparison by its form
    // (Condition); compared with a constant, as a local read from its slot (Local) or an expression
    // computed by its form (Expression); a character of a text compared with a constant character,
    // inline (Character); or an AND or OR of two comparisons, each by its own test (Pair). A
    // variable's Bool, under NOT or not, is a Condition (see BoolRead): a test of its own, beside
    // the others, cost their loops more than it gained.
    enum class Test : uint8_t { Condition, Local, Expression, Character, Pair };
    // A THEN or ELSE block of an IF (null when missing), the block's bit, and the node whose position
    // a run of the settled block leaves to be set (the block, null for one without a line): its
    // assignments, which lie in assignments_ from first to end; or, nested, its statements, IFs and
    // element writes among assignments, which lie in branchStatements_ from first to end; or, when
    // it holds only an IF, the index of that IF's Choice in choices_ (else -1). All found once, so
    // that a pass reads them off the branch that its test chose.
    struct Branch {
        XBlock* block = nullptr;
        Settled bit = 0;
        const Expression* marks = nullptr;
        uint32_t first = 0;
        uint32_t end = 0;
        int32_t chain = -1;
        bool nested = false;
    };
    // An IF: the node, the slot of its value, its test, and its THEN and ELSE blocks, whose bits
    // follow the IF's.
    struct Choice {
        XConditional* node = nullptr;
        Settled bit = 0;
        int32_t own = 0;
        Test kind = Test::Condition;
        movalt::operators::ConditionTest test;
        movalt::operators::ConstantComparison constantTest;
        movalt::operators::ConditionPair pairTest;
        Branch thenBranch;
        Branch elseBranch;
    };
    // g[i][j] := x, or a fill a[i] := x: the node, the slot of its value, where the element lies, and x;
    // flat for a write a[i] := x in a branch, which writes as a fill does.
    struct ElementWrite {
        XVariable* node = nullptr;
        int32_t own = 0;
        bool flat = false;
        std::unique_ptr<ChainedElement> into;
        movalt::operators::NumericOperand value;
    };
    // A statement of the body or of a nested branch: an assignment, an element write (choice
    // writeStatement, the write at assignment in writes_), a fill (choice fillStatement, in fills_),
    // or (choice >= 0) the choice at that index.
    static constexpr int32_t writeStatement = -2;
    static constexpr int32_t fillStatement = -3;
    struct Statement {
        int32_t choice = -1;
        uint32_t assignment = 0;
    };

    // Whether the element that access reads is the same value at every pass that runs as planned:
    // a[i] or a.name, with a and i locals of the frame that keeps (a function's locals, each by its
    // slot) says no planned assignment changes, a no parameter (another parameter may share its
    // value), and no write of the plan into a. Only a write into a (a fill, or a flat write in a
    // branch) can replace a's element; a grid's write changes the elements of a's rows in place.
    template <class Keeps>
    bool keptElement(const XVariable& access, const movalt::tree::Frame* frame, Keeps keeps) const;
    // The next statement's bit; false when there are more statements than bits.
    bool takeBit(Settled& bit);
    // The choice's test of its condition; false when it does not take the values it meets.
    static bool test(const Choice& choice, bool& result);
    // Finds how choice tests condition; false when it is none of the tests.
    static bool compileTest(Choice& choice, const Expression& condition);
    // Whether node, a statement of a branch, is one that the plan leaves to its own path: neither an
    // IF, an element access nor an assignment, which the plan takes or is not made.
    static bool runsOnOwnPath(const Expression& node);
    // The constant Bool that node, an assignment, assigns, else null.
    static const CBool* assignedBool(const Expression& node);
    // Adds the assignment that node is; false when it is none that the pass takes. In a branch
    // (inBranch), a constant Bool's assignment and a statement left to its own path count as such.
    bool addAssignment(const Expression& node, const movalt::tree::Frame* owner, bool inBranch = false);
    // addAssignment's last step.
    bool addStatement(Assignment assignment);
    // Adds the choice that node, an IF, is (its index in choices_ then given); false when it is none
    // that the pass takes.
    bool addChoice(const Expression& node, const movalt::tree::Frame* owner, int32_t& index);
    // Adds the element write or the fill that node is; false when it is none that the pass takes. A
    // flat write of a counted loop's body is a fill; in a branch (inBranch) it is a write, flat.
    bool addWrite(const Expression& node, const movalt::tree::Frame* owner, bool counted, bool inBranch);
    // Whether part, a branch of a conditional, is a block of such assignments and such IFs, a block
    // that holds only such an IF, or missing: added as branch.
    bool addBranch(const Expression* part, const movalt::tree::Frame* owner, Branch& branch);
    // addBranch's work for a block that holds IFs or element writes among its assignments.
    bool addNested(const Expression& part, const movalt::tree::Frame* owner, Branch& branch);
    // The assignment's work; false, with nothing changed, for a value it does not take.
    // changeInPlace: its value put into current, the local's value, as far as that. StoresProgram:
    // whether a Number program's result goes straight into the local's Number, which only the passes
    // of assignments alone gain by (in the other passes the longer code costs their writes and tests
    // more).
    template <bool StoresProgram = false>
    static bool changeInPlace(const Assignment& assignment, CType* current, movalt::tree::Frame frame);
    template <bool StoresProgram = false>
    static bool assign(const Assignment& assignment, movalt::tree::Frame frame, Settled& settled);
    // The write's work, which marked then names; false, with nothing changed, for a value, a row
    // or an element it does not take. Fill: the write is a fill. Integers: IVector rows are taken
    // too, which only a branch's writes pay a test for (the body's writes leave them to their own
    // paths, and the plan dropped).
    template <bool Fill = false, bool Integers = false>
    static bool write(const ElementWrite& write, movalt::tree::Frame frame, const Expression*& marked);
    // For a fill, whose value n does not fit the element of array at position: the element given
    // way to n's copy (see elementReplacement), which it then is; null, with nothing changed, where
    // n has no copy without its node.
    static CType* replaceElement(const ElementWrite& fill, CArray& array, int32_t position,
                                 const movalt::operators::Numeric& n, movalt::tree::Frame frame);
    // The element that an Element or ElementStep reads, inline where it can.
    static bool element(const Assignment& assignment, movalt::tree::Frame frame, movalt::operators::Numeric& n);
    // The value of a Step: v's Number or Real changed by y as the sum's form computes it, in place.
    static bool step(const Assignment& assignment, CType* current, movalt::tree::Frame frame);
    // The choice's conditional decided by result as its own path decides it once the test is had:
    // false when an abort ended it there (its flags raised), else true, its branch then to run.
    // marked: the node whose position the statements' own paths would have set last, if not set.
    static bool decide(const Choice& choice, bool result, movalt::tree::Frame frame, Settled& settled,
                       const Expression*& marked);
    // The branch of choice's conditional that its test chose, if it has a block: run as runStatements
    // or, for an ELSE IF, runChain runs it. As runBranch returns.
    bool runChosen(const Choice& choice, const Branch& branch, movalt::tree::Frame frame, Settled& settled,
                   const Expression*& marked) const;
    // A chosen branch that leads down no chain: run as runBranch or, nested, runNested runs it.
    bool runStatements(const Choice& choice, const Branch& branch, movalt::tree::Frame frame, Settled& settled,
                       const Expression*& marked) const;
    // The branch of assignments that choice's conditional chose: true when the pass goes on; false
    // when the pass is handed over, the rest of the branch having run as its own run goes on from
    // there, and the conditional then holding the flags that its own run leaves.
    bool runBranch(const Choice& choice, const Branch& branch, movalt::tree::Frame frame, Settled& settled,
                   const Expression*& marked) const;
    // body.resumeAfter(done, raised) for a pass handed over in a branch of the body's statement done,
    // false too where it was handed over at a statement left to its own path (see run). Out of line
    // (numeric_pass_nested.cpp), as resumeAfter.
    [[gnu::noinline]] bool resumeAfterChoice(XBlock& body, size_t done, int32_t raised) const;
    // runBranch for a nested branch, whose IFs run their chosen branches as runChosen runs them and
    // whose element writes write as the body's do. Out of line (numeric_pass_nested.cpp).
    bool runNested(const Choice& choice, const Branch& branch, movalt::tree::Frame frame, Settled& settled,
                   const Expression*& marked) const;
    // The assignment at index assignment of assignments_, statement at of branch, as runBranch runs
    // each. As runBranch returns. Nested: in a nested branch, the only one that may hold a constant
    // Bool's assignment or a statement left to its own path (see handOverAssignment).
    template <bool Nested = false>
    bool runInBranch(const Choice& choice, const Branch& branch, uint32_t assignment, size_t at,
                     movalt::tree::Frame frame, Settled& settled, const Expression*& marked) const;
    // The assignment at index assignment of assignments_, statement at of branch, which assign gave
    // up: a constant Bool's assignment into a Bool, true as runInBranch returns; else handOverAt, a
    // statement left to its own path marked so for run (see resumeAfterChoice). Out of line and cold,
    // where the assignments meet it seldom: their passes keep the code they had without it.
    [[gnu::noinline, gnu::cold]] bool handOverAssignment(const Choice& choice, const Branch& branch,
                                                         uint32_t assignment, size_t at, movalt::tree::Frame frame,
                                                         Settled& settled, const Expression*& marked) const;
    // Statement at of branch gave up before changing anything: the rest of the branch, from it, by
    // the statements' own paths. False, as runBranch returns when it hands the pass over.
    static bool handOverAt(const Choice& choice, const Branch& branch, size_t at, Settled& settled,
                           const Expression*& marked);
    // After statement at of branch, a Stop or the host's turn: the rest of the branch after it by the
    // statements' own paths. False, as handOverAt.
    static bool handOverAfter(const Choice& choice, const Branch& branch, size_t at, Settled& settled,
                              const Expression*& marked);
    // The start of a run of branch: whether the block was settled before.
    static bool enterBranch(const Branch& branch, Settled settled);
    // The end of a run of branch, which was settled before or not, as its own run ends it.
    static void leaveBranch(const Branch& branch, bool settledBefore, Settled& settled, const Expression*& marked);
    // The ELSE IF chain that leader's chosen branch, first, leads into (first holding only the
    // conditional of choices_[first.chain]), down to the last branch chosen, which runs as
    // runStatements runs it; then the blocks that led there end. As runBranch returns, for leader.
    bool runChain(XConditional& leader, const Branch& first, movalt::tree::Frame frame, Settled& settled,
                  const Expression*& marked) const;

    std::vector<Statement> statements_;
    std::vector<Assignment> assignments_;
    std::vector<Choice> choices_;
    std::vector<Statement> branchStatements_;
    std::vector<ElementWrite> writes_;
    std::vector<ElementWrite> fills_;
    int32_t bits_ = 0;
    // The step's assignment in assignments_, else -1.
    int32_t step_ = -1;
    mutable bool dropped_ = false;
    // Whether the pass running was handed over at a statement that the plan leaves to its own path.
    mutable bool handedOverStatement_ = false;
};
