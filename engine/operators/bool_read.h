#pragma once

#include <memory>

#include "engine/operators/numeric_form.h"
#include "engine/tree/frame_slot.h"

// A variable read as a condition, IF found THEN, WHILE moving AND j >= 0, NOT done: its Bool read in
// its slot, as a ComparisonForm of its own (see TextComparison), so that an IF, a WHILE, an AND, an OR
// or a NOT tests it as it tests comparisons, without the read's node. Any value but a Bool (a Number,
// an empty variable) makes the test give up, having changed nothing: the node's evaluation then
// takes the condition and reports what is wrong. Not for the debugger.
namespace movalt::operators {

class BoolRead : public ComparisonForm {
public:
    // Null unless node is a plain read of a variable.
    static std::unique_ptr<BoolRead> compile(const Expression& node);

private:
    BoolRead() = default;
    static bool testAsForm(const ComparisonForm& form, Frame frame, bool& result);

    tree::SlotRef variable_;
};

}  // namespace movalt::operators
