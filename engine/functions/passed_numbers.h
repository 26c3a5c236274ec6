#pragma once

#include <memory>
#include <vector>

#include "engine/operators/numeric_form.h"

class XCall;

namespace movalt::functions {

// How a call of a numeric function reads its arguments as numbers where they lie (see
// NumericFunction::performWithNumbers), found at the call's first such run: a constant's number,
// a variable's value where the node holds it, or the form of arithmetic or of an element read,
// kept here so that no later run looks for it again. A node never changes kind, a constant never
// changes value, and a node's form, once made, stays its form.
class PassedNumbers {
public:
    // The plan for call's arguments; null when one is neither a Number or Real constant, a plain
    // read nor arithmetic or an element read that a form covers, which the nodes must then evaluate.
    static std::unique_ptr<PassedNumbers> of(const XCall& call);

    // The arguments' numbers into values (a Value each, as NumericFunction computes with), their
    // nodes then carrying no flag, as their evaluation would leave them; false when one holds no
    // Number or Real now.
    template <typename Value>
    [[gnu::always_inline]] bool read(Value* values) const
    {
        Value* value = values;
        for (const Argument& argument : arguments_) {
            value->object = nullptr;
            Expression* node = argument.node;
            if (!node) {
                value->numeric = argument.constant;
            } else {
                if (argument.form ? !argument.form->evaluate(*node->valueSlot().frame(), value->numeric)
                                  : !operators::numericOf(node->valueWithoutEvaluation(), value->numeric))
                    return false;
                node->flags = 0;
            }
            ++value;
        }
        return true;
    }

private:
    // An argument's node, and its form for arithmetic or an element read; a constant's number
    // instead of its node (a constant never fails, so its node never carries a flag).
    struct Argument {
        Expression* node;
        const operators::NumericForm* form;
        XAr2::Numeric constant;
    };

    std::vector<Argument> arguments_;
};

}  // namespace movalt::functions
