#pragma once

#include <memory>

#include "engine/operators/numeric_form.h"
#include "engine/tree/frame_slot.h"

class XVariable;

// A variable read as a condition, IF found THEN, WHILE moving AND j >= 0, NOT done: its Bool read in
// its slot, as a ComparisonForm of its own (see TextComparison), so that an IF, a WHILE, an AND, an OR
// or a NOT tests it as it tests comparisons, without the read's node. An element of an Array read as
// a condition, a flag table's IF flags[i] or flags[i] AND flags[i - 2], is such a test too: the
// element where it lies (XVariable::elementInPlace). Any value but a Bool (a Number, an empty
// variable, an element that the read would have to look for, as at a position outside) makes the
// test give up, having changed nothing: the node's evaluation then takes the condition and reports
// what is wrong. Not for the debugger.
namespace movalt::operators {

class BoolRead : public ComparisonForm {
public:
    // Null unless node is a plain read of a variable or an element read.
    static std::unique_ptr<BoolRead> compile(const Expression& node);

private:
    BoolRead() = default;
    static bool testAsForm(const ComparisonForm& form, Frame frame, bool& result);
    static bool testElementAsForm(const ComparisonForm& form, Frame frame, bool& result);

    tree::SlotRef variable_;
    // For an element read: its node, which finds the element without being evaluated.
    XVariable* element_ = nullptr;
};

}  // namespace movalt::operators
