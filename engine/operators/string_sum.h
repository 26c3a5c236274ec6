#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/functions/text_call.h"
#include "engine/operators/arithmetic.h"

class XVariable;

namespace movalt::operators {
// The most operands that one sum joins at once; a longer sum's lower part is one operand.
inline constexpr int32_t mostSums = 16;
}  // namespace movalt::operators

// What a sum of three or more operands, ((a + b) + c) + ..., headed by one node, is made of: its
// nodes, its operands and what each operand's evaluation can do. The tree does not change once the
// program runs, so this is found at the sum's first evaluation and kept by its head.
struct XAr2::SumShape {
    static constexpr int32_t mostSums = movalt::operators::mostSums;
    // What an operand's node is.
    enum Trait : uint8_t {
        // A constant: nothing but its node changes its value.
        Constant = 1,
        // Its value is a result of its own (see Expression::givesTemporary).
        Temporary = 2,
        // Its evaluation may run code that changes values or looks at the evaluation position:
        // anything but a constant or a read.
        RunsCode = 4,
        // Not a constant, and an operand evaluated after the nodes have read its text runs code that
        // may change values: its text may change before the sum ends.
        MayChange = 8,
    };

    explicit SumShape(XAr2& head);

    // sums[0] adds operands 0 and 1; sums[i] adds operand i + 1 to what sums[i - 1] gives.
    std::array<XAr2*, mostSums> sums;
    std::array<Expression*, mostSums + 1> operands;
    std::array<uint8_t, mostSums + 1> traits;
    int32_t count = 0;
    // The last operand whose evaluation runs code that may change values (-1: none).
    int32_t lastChangingCode = -1;
    // Which sums below the head have a form for a sum of Numbers (bit i: sums[i]).
    uint32_t numericForms = 0;
    // The assignment v := v + ... whose value the sum is, its first operand reading v; else null.
    const XVariable* assignment = nullptr;
    // The operands that are text calls (see TextCall), whose texts are had without their nodes'
    // evaluation; null for any other, and for the first, which the first sum reads with the second.
    std::array<std::unique_ptr<movalt::functions::TextCall>, mostSums + 1> textCalls;
};
