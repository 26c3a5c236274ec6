#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/operators/comparison.h"
#include "engine/operators/numeric_form.h"
#include "engine/tree/frame_slot.h"

class XBlock;
class XConditional;
class XVariable;

// A pass of a counted loop whose body holds nothing but numeric assignments to locals and IFs that
// choose between blocks of such assignments (x := row[j]; IF x > limit THEN total := total + x;
// ELSE ...), run as a list found once instead of each statement finding its own path: each value is
// had by its form, the condition by its test, and the assignment puts the value into the local's
// Number or Real in place, each step with what the statement's own path leaves behind (flags, names,
// positions, the look-ups after each statement). A value that a step does not take (another kind, a
// position outside, an empty local) hands the rest of the pass over to the statements' own paths
// from that statement on, before anything of it changed; so does a look-up that finds work to do.
class NumericPass {
public:
    // Null unless every statement of body is of that shape.
    static std::unique_ptr<NumericPass> compile(const XBlock& body);
    NumericPass();
    ~NumericPass();

    // One pass of body, whose locals are in frame: what body.runEachStatement() does.
    bool run(XBlock& body, movalt::tree::Frame frame) const;

private:
    // v := x with v a local: the node, v's slot and x, which is an element a[i] with a and i locals
    // (read from their slots), a step v + y or v - y of v itself (y read as the operand's shape
    // says), or any other numeric operand.
    enum class Source : uint8_t { Element, Step, Operand };
    struct Assignment {
        XVariable* node = nullptr;
        int32_t target = 0;
        Source source = Source::Operand;
        bool subtracts = false;
        int32_t container = 0;
        int32_t position = 0;
        movalt::operators::NumericOperand value;
    };
    // An IF: the node, its test, and the assignments of its THEN and ELSE blocks (either may be
    // missing), which lie in assignments_ from thenFirst to elseFirst and from elseFirst to elseEnd.
    struct Choice {
        XConditional* node = nullptr;
        movalt::operators::ConditionTest test;
        uint32_t thenFirst = 0;
        uint32_t elseFirst = 0;
        uint32_t elseEnd = 0;
    };
    // A statement of the body: an assignment, or (choice >= 0) the choice at that index.
    struct Statement {
        int32_t choice = -1;
        uint32_t assignment = 0;
    };

    // Adds the assignment that node is; false when it is none that the pass takes.
    bool addAssignment(const Expression& node, const movalt::tree::Frame* owner);
    bool addChoice(const Expression& node, const movalt::tree::Frame* owner);
    // Whether part, a branch of a conditional, is a block of such assignments (or missing): added.
    bool addBranch(const Expression* part, const movalt::tree::Frame* owner);
    // The assignment's work; false, with nothing changed, for a value it does not take.
    static bool assign(const Assignment& assignment, movalt::tree::Frame frame);
    // The value of a Step: v's Number or Real changed by y as the sum's form computes it, in place.
    static bool step(const Assignment& assignment, CType* current, movalt::tree::Frame frame);
    // The branch that choice's conditional, the body's statement done, chose (true: THEN): true when
    // the pass goes on; false when the branch handed the pass over, whose result is then ran.
    bool runBranch(XBlock& body, size_t done, const Choice& choice, XBlock& branch, bool thenBranch,
                   movalt::tree::Frame frame, bool& ran) const;

    std::vector<Statement> statements_;
    std::vector<Assignment> assignments_;
    std::vector<Choice> choices_;
};
