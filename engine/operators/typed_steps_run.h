/*
 * Each operator, negation or load is a function compiled for its operands' kinds and for whether
 * it ends the chain, so that a run has no operator or operand kind left to look up. finish picks
 * these functions through runOf once the steps are complete. A run then goes from the first step
 * to the last, each passing on the place of the variables, the registers and the result, with its
 * own value as an argument. A false from one step ends the whole run, and only the last step
 * writes the result.
 */
#pragma once

// The steps of TypedSteps and how they are chosen, for the files that make TypedSteps of their own
// Variables (which instantiate them there).

#include "engine/operators/typed_steps.h"

namespace movalt::operators {

// Only a variable can fail here, when it no longer holds a Number; the other kinds were settled
// when the steps were made. The assertion stops a Real kind from compiling into a step on Numbers.
template <class V>
template <typename TypedSteps<V>::Kind K>
[[gnu::always_inline]] inline bool TypedSteps<V>::readNumber(const Register& operand, Where where,
                                                             const Register* registers, int32_t previous, int32_t& n)
{
    if constexpr (K == Kind::Constant) {
        n = operand.number;
        return true;
    } else if constexpr (K == Kind::NumberRegister) {
        n = registers[operand.number].number;
        return true;
    } else if constexpr (K == Kind::NumberPrevious) {
        n = previous;
        return true;
    } else {
        static_assert(K == Kind::NumberVariable);
        return V::number(where, operand.number, n);
    }
}

// Gives a Number operand as a double, which holds every int32_t exactly. A constant needs no
// conversion: add has already stored the Number 3 as 3.0 in a step on Reals. The two variable
// kinds stay strict, so a variable laid out as a Number that now holds a Real makes the run give
// up.
template <class V>
template <typename TypedSteps<V>::Kind K>
[[gnu::always_inline]] inline bool TypedSteps<V>::readReal(const Register& operand, Where where,
                                                           const Register* registers, int32_t previousNumber,
                                                           double previousReal, double& x)
{
    if constexpr (K == Kind::Constant) {
        x = operand.value;
        return true;
    } else if constexpr (K == Kind::NumberRegister) {
        x = registers[operand.number].number;
        return true;
    } else if constexpr (K == Kind::RealRegister) {
        x = registers[operand.number].value;
        return true;
    } else if constexpr (K == Kind::NumberPrevious) {
        x = previousNumber;
        return true;
    } else if constexpr (K == Kind::RealPrevious) {
        x = previousReal;
        return true;
    } else if constexpr (K == Kind::NumberVariable) {
        int32_t n;
        if (!V::number(where, operand.number, n)) return false;
        x = n;
        return true;
    } else {
        return V::real(where, operand.number, x);
    }
}

// What a step does with its result: the last step gives it as the result; any other keeps it for the
// steps that read its register and hands it to the next one, in return position so that the compiler
// makes the call a jump.
template <class V>
template <char Op, typename TypedSteps<V>::Kind L, typename TypedSteps<V>::Kind R, bool Last>
bool TypedSteps<V>::numberStep(const Step* step, Where where, Register* registers, Numeric& result,
                               int32_t previousNumber, double)
{
    int32_t a, b;
    // Both operands are read before anything is written. On giving up, only registers of earlier
    // steps may have changed, and the next run writes those again before reading them.
    if (!readNumber<L>(step->left, where, registers, previousNumber, a) ||
        !readNumber<R>(step->right, where, registers, previousNumber, b))
        return false;
    const int32_t n = numberResult<Op>(a, b);
    if constexpr (Last) {
        result.real = false;
        result.number = n;
        return true;
    } else {
        // Kept in the register as well as passed on, because the reader may not be the next step:
        // in (a + b) * (c + d) the product takes the second sum from the argument and the first
        // from register 0.
        registers[step->target].number = n;
        ++step;
        return step->run(step, where, registers, result, n, 0.0);
    }
}

// Serves mixed operands too: with a Number variable holding 1 and a Real constant 0.5, '+' reads
// 1.0 and 0.5 and gives 1.5. The result is a Real whatever the operands were, so it goes into the
// value member, which later steps read through RealRegister or RealPrevious.
template <class V>
template <char Op, typename TypedSteps<V>::Kind L, typename TypedSteps<V>::Kind R, bool Last>
bool TypedSteps<V>::realStep(const Step* step, Where where, Register* registers, Numeric& result,
                             int32_t previousNumber, double previousReal)
{
    double a, b;
    if (!readReal<L>(step->left, where, registers, previousNumber, previousReal, a) ||
        !readReal<R>(step->right, where, registers, previousNumber, previousReal, b))
        return false;
    const double x = realResult(Op, a, b);
    if constexpr (Last) {
        result.real = true;
        result.value = x;
        return true;
    } else {
        registers[step->target].value = x;
        ++step;
        return step->run(step, where, registers, result, 0, x);
    }
}

// Reads an element in one call, or in two when its row is shared. A step that keeps a row comes
// before those that use it, as loadInRow only names an earlier load, so the register is filled
// again in each run before it is read.
template <class V>
template <bool Real, typename TypedSteps<V>::Row R, bool Last>
bool TypedSteps<V>::loadStep(const Step* step, Where where, Register* registers, Numeric& result, int32_t, double)
{
    Numeric n;
    if constexpr (R == Row::Read) {
        if (!V::element(where, step->left.source, n)) return false;
    } else {
        const void* row;
        if constexpr (R == Row::Keep) {
            row = V::row(where, step->left.source);
            if (!row) return false;
            // right is no operand here but the register for the row, which finish has moved past
            // the steps' own.
            registers[step->right.number].source = row;
        } else {
            row = registers[step->right.number].source;
        }
        if (!V::elementInRow(where, step->left.source, row, n)) return false;
    }
    // The steps after this one were chosen for the kind the element held when they were made, so a
    // value of the other kind ends the run even though it was read well.
    if (n.real != Real) return false;
    if constexpr (Last) {
        result = n;
        return true;
    } else if constexpr (Real) {
        registers[step->target].value = n.value;
        ++step;
        return step->run(step, where, registers, result, 0, n.value);
    } else {
        registers[step->target].number = n.number;
        ++step;
        return step->run(step, where, registers, result, n.number, 0.0);
    }
}

template <class V>
template <typename TypedSteps<V>::Kind K, bool Last>
bool TypedSteps<V>::numberNegation(const Step* step, Where where, Register* registers, Numeric& result,
                                   int32_t previousNumber, double)
{
    int32_t a;
    if (!readNumber<K>(step->left, where, registers, previousNumber, a)) return false;
    // A plain -a would overflow on the least int32_t, which C++ leaves undefined.
    const int32_t n = platform::negInt32(a);
    if constexpr (Last) {
        result.real = false;
        result.number = n;
        return true;
    } else {
        registers[step->target].number = n;
        ++step;
        return step->run(step, where, registers, result, n, 0.0);
    }
}

template <class V>
template <typename TypedSteps<V>::Kind K, bool Last>
bool TypedSteps<V>::realNegation(const Step* step, Where where, Register* registers, Numeric& result,
                                 int32_t previousNumber, double previousReal)
{
    double a;
    if (!readReal<K>(step->left, where, registers, previousNumber, previousReal, a)) return false;
    // Not the same as 0.0 - a: for a zero this gives -0.0, where the subtraction would give 0.0.
    const double x = -a;
    if constexpr (Last) {
        result.real = true;
        result.value = x;
        return true;
    } else {
        registers[step->target].value = x;
        ++step;
        return step->run(step, where, registers, result, 0, x);
    }
}

// Turns the right operand's kind, known only at run time, into a template argument. Real kinds do
// not get here, since add makes a step with a Real operand a step on Reals; the default is
// therefore NumberPrevious.
template <class V>
template <char Op, typename TypedSteps<V>::Kind L, bool Last>
typename TypedSteps<V>::Run TypedSteps<V>::numberRun(Kind right)
{
    switch (right) {
    case Kind::Constant: return &numberStep<Op, L, Kind::Constant, Last>;
    case Kind::NumberVariable: return &numberStep<Op, L, Kind::NumberVariable, Last>;
    case Kind::NumberRegister: return &numberStep<Op, L, Kind::NumberRegister, Last>;
    default: return &numberStep<Op, L, Kind::NumberPrevious, Last>;
    }
}

// Fixes the left kind first, then the right: four kinds on each side make 16 functions for each
// operator and each value of Last.
template <class V>
template <char Op, bool Last>
typename TypedSteps<V>::Run TypedSteps<V>::numberRun(Kind left, Kind right)
{
    switch (left) {
    case Kind::Constant: return numberRun<Op, Kind::Constant, Last>(right);
    case Kind::NumberVariable: return numberRun<Op, Kind::NumberVariable, Last>(right);
    case Kind::NumberRegister: return numberRun<Op, Kind::NumberRegister, Last>(right);
    default: return numberRun<Op, Kind::NumberPrevious, Last>(right);
    }
}

// A step on Reals can read any of the seven kinds, Numbers included, so each operator has 49
// functions for each value of Last. A new Kind needs a case here, or it would be run as
// RealPrevious.
template <class V>
template <char Op, typename TypedSteps<V>::Kind L, bool Last>
typename TypedSteps<V>::Run TypedSteps<V>::realRun(Kind right)
{
    switch (right) {
    case Kind::Constant: return &realStep<Op, L, Kind::Constant, Last>;
    case Kind::NumberVariable: return &realStep<Op, L, Kind::NumberVariable, Last>;
    case Kind::RealVariable: return &realStep<Op, L, Kind::RealVariable, Last>;
    case Kind::NumberRegister: return &realStep<Op, L, Kind::NumberRegister, Last>;
    case Kind::RealRegister: return &realStep<Op, L, Kind::RealRegister, Last>;
    case Kind::NumberPrevious: return &realStep<Op, L, Kind::NumberPrevious, Last>;
    default: return &realStep<Op, L, Kind::RealPrevious, Last>;
    }
}

template <class V>
template <char Op, bool Last>
typename TypedSteps<V>::Run TypedSteps<V>::realRun(Kind left, Kind right)
{
    switch (left) {
    case Kind::Constant: return realRun<Op, Kind::Constant, Last>(right);
    case Kind::NumberVariable: return realRun<Op, Kind::NumberVariable, Last>(right);
    case Kind::RealVariable: return realRun<Op, Kind::RealVariable, Last>(right);
    case Kind::NumberRegister: return realRun<Op, Kind::NumberRegister, Last>(right);
    case Kind::RealRegister: return realRun<Op, Kind::RealRegister, Last>(right);
    case Kind::NumberPrevious: return realRun<Op, Kind::NumberPrevious, Last>(right);
    default: return realRun<Op, Kind::RealPrevious, Last>(right);
    }
}

// A negation has one operand, and add takes the step's kind from it alone. A negation on Reals
// therefore never has a Number operand, and its switch leaves those kinds out.
template <class V>
template <bool Last>
typename TypedSteps<V>::Run TypedSteps<V>::negationRun(bool real, Kind operand)
{
    if (!real) {
        switch (operand) {
        case Kind::Constant: return &numberNegation<Kind::Constant, Last>;
        case Kind::NumberVariable: return &numberNegation<Kind::NumberVariable, Last>;
        case Kind::NumberRegister: return &numberNegation<Kind::NumberRegister, Last>;
        default: return &numberNegation<Kind::NumberPrevious, Last>;
        }
    }
    switch (operand) {
    case Kind::Constant: return &realNegation<Kind::Constant, Last>;
    case Kind::RealVariable: return &realNegation<Kind::RealVariable, Last>;
    case Kind::RealRegister: return &realNegation<Kind::RealRegister, Last>;
    default: return &realNegation<Kind::RealPrevious, Last>;
    }
}

// The default is 'e', a load whose row no other load shares.
template <class V>
template <bool Last>
typename TypedSteps<V>::Run TypedSteps<V>::loadRun(const Step& step)
{
    switch (step.op) {
    case 'k': return step.real ? &loadStep<true, Row::Keep, Last> : &loadStep<false, Row::Keep, Last>;
    case 'u': return step.real ? &loadStep<true, Row::Kept, Last> : &loadStep<false, Row::Kept, Last>;
    default: return step.real ? &loadStep<true, Row::Read, Last> : &loadStep<false, Row::Read, Last>;
    }
}

template <class V>
template <bool Last>
typename TypedSteps<V>::Run TypedSteps<V>::runOf(const Step& step, Kind left, Kind right)
{
    // Only Variables that read elements have loads.
    if constexpr (requires(Where where, const void* source, Numeric& n) { V::element(where, source, n); }) {
        // For Variables without element, loadStep must not even be instantiated, as it would not
        // compile: hence a test at compile time around this one.
        if (isLoad(step)) return loadRun<Last>(step);
    }
    // Comes before the switches, whose defaults would run a negation as a division.
    if (step.op == 'n') return negationRun<Last>(step.real, left);
    if (step.real) {
        switch (step.op) {
        case '+': return realRun<'+', Last>(left, right);
        case '-': return realRun<'-', Last>(left, right);
        case '*': return realRun<'*', Last>(left, right);
        // Four operators are enough on Reals: add has turned 'q' into '/', and takeRemainder makes
        // 'm' and 'r' only on Numbers.
        default: return realRun<'/', Last>(left, right);
        }
    }
    switch (step.op) {
    case '+': return numberRun<'+', Last>(left, right);
    case '-': return numberRun<'-', Last>(left, right);
    case '*': return numberRun<'*', Last>(left, right);
    case '/': return numberRun<'/', Last>(left, right);
    case 'm': return numberRun<'m', Last>(left, right);
    case 'r': return numberRun<'r', Last>(left, right);
    default: return numberRun<'q', Last>(left, right);
    }
}

// Functions are chosen only now because adding a step can still change earlier ones: takeRemainder
// drops some, and loadInRow turns an 'e' into a 'k'. It must be called once, as a second call
// would move the row registers again, and with at least one step, since run starts at the first.
template <class V>
void TypedSteps<V>::finish()
{
    // The register of an earlier step is the previous step's result when that step is the one before.
    const auto kindAt = [](Kind kind, const Register& operand, size_t position) {
        // In (a + b) * (c + d) the product is step 2: its right operand, register 1, is the step
        // just before and becomes Previous, while its left, register 0, stays a register.
        if ((kind != Kind::NumberRegister && kind != Kind::RealRegister) ||
            static_cast<size_t>(operand.number) + 1 != position)
            return kind;
        return kind == Kind::NumberRegister ? Kind::NumberPrevious : Kind::RealPrevious;
    };
    const auto count = static_cast<int32_t>(steps_.size());
    for (int32_t i = 0; i < count; ++i) {
        Step& step = steps_[static_cast<size_t>(i)];
        // A row kept for later loads lies after the steps' registers.
        if (step.op == 'k' || step.op == 'u') step.right.number += count;
        const Kind left = kindAt(step.leftKind, step.left, static_cast<size_t>(i));
        const Kind right = kindAt(step.rightKind, step.right, static_cast<size_t>(i));
        // The last step is compiled to return, so no step reads past the end of the array.
        step.run = i + 1 == count ? runOf<true>(step, left, right) : runOf<false>(step, left, right);
    }
    registers_ = std::make_unique<Register[]>(static_cast<size_t>(count + rows_));
}

}  // namespace movalt::operators
