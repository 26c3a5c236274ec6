#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/operators/arithmetic.h"
#include "engine/operators/arithmetic_rules.h"
#include "platform/arithmetic.h"

// Nested arithmetic mixing Numbers and Reals, laid out as one step per operator in the order the nodes
// compute them, for the kinds its variables held when the steps were made: each step knows whether it
// computes on Numbers or on Reals and which operands it converts to Reals, so that the only kinds
// tested are those of the variables read, and a kind decides every operator's rule as it does for
// the nodes. A step reads its operands (constants, variables, the results of earlier steps), keeps its
// result in a register and hands over to the next step without returning, as NumberProgram's steps
// do. As soon as a variable holds another kind than when the steps were made, they give up, having
// changed nothing.
//
// Variables says where the variables are (Where) and reads one: number and real give its value when
// it holds a Number, or a Real; kindOf tells which it holds, if either. Variables that read elements
// (loads) also have element, and row and elementInRow for loads that share a row.
namespace movalt::operators {

template <class Variables>
class TypedSteps {
public:
    using Numeric = XAr2::Numeric;
    using Where = typename Variables::Where;
    // Steps a computation may hold: a longer expression keeps its general computation.
    static constexpr int32_t maxSteps = 32;
    // How many times the steps of one expression are made again for the kinds its variables hold
    // when a run gives up (a sum that starts as the Number 0 holds a Real after its first pass),
    // before its general computation takes over for good.
    static constexpr int32_t mostRemakes = 3;

    // What a step reads: a constant (a Real in a step on Reals), a variable holding a Number or a Real,
    // the register of an earlier step that gave a Number or a Real, or the result of the step just
    // before, which arrives in a machine register.
    enum class Kind : uint8_t {
        Constant, NumberVariable, RealVariable, NumberRegister, RealRegister, NumberPrevious, RealPrevious
    };
    // A step's result or a constant; for a variable or a register, its position (number); for a
    // load, what it reads (see load).
    union Register {
        int32_t number;
        double value;
        const void* source;
    };
    // An operand of a step to add, and what a step added gives to the steps after it.
    struct Operand {
        Kind kind = Kind::Constant;
        Register at{};
        bool real = false;
    };

    static Operand constant(const Numeric& n)
    {
        Operand operand;
        operand.real = n.real;
        if (n.real)
            operand.at.value = n.value;
        else
            operand.at.number = n.number;
        return operand;
    }
    // The variable at position as it holds now; false when it holds neither a Number nor a Real.
    static bool variable(Where where, int32_t position, Operand& operand)
    {
        const int kind = Variables::kindOf(where, position);
        if (kind == 0) return false;
        operand.real = kind == 2;
        operand.kind = operand.real ? Kind::RealVariable : Kind::NumberVariable;
        operand.at.number = position;
        return true;
    }
    // Adds the step of op ('n' a negation, of left alone; 'q' a division by a Number constant other
    // than 0 and -1) and gives its result as an operand; false when the steps would grow past maxSteps.
    bool add(char op, Operand left, Operand right, Operand& result)
    {
        if (steps_.size() >= static_cast<size_t>(maxSteps)) return false;
        Step step;
        step.op = op;
        step.real = left.real || (op != 'n' && right.real);
        if (step.real) {
            // A division by a Number constant divides Reals as any division does.
            if (step.op == 'q') step.op = '/';
            // Number constants are read as the Reals the step computes with.
            if (left.kind == Kind::Constant && !left.real) left.at.value = static_cast<double>(left.at.number);
            if (right.kind == Kind::Constant && !right.real) right.at.value = static_cast<double>(right.at.number);
        }
        step.left = left.at;
        step.right = right.at;
        step.leftKind = left.kind;
        step.rightKind = op == 'n' ? Kind::Constant : right.kind;
        takeRemainder(step);
        keep(step, result);
        return true;
    }
    // Adds a step reading a value through source (see Variables::element), a Real when real and a
    // Number otherwise, as the next steps read it: the run gives up where it reads another value.
    // Gives its result as an operand; false when the steps would grow past maxSteps.
    bool load(const void* source, bool real, Operand& result)
    {
        if (steps_.size() >= static_cast<size_t>(maxSteps)) return false;
        Step step;
        step.op = 'e';
        step.real = real;
        step.left.source = source;
        keep(step, result);
        return true;
    }
    // load for a source that reads its element from the same row as the load whose result rowLoad
    // names (see Variables::row): that load keeps the row it reads for this one, which reads only
    // its position in the row (g[i][j - 1] after g[i][j]).
    bool loadInRow(const void* source, bool real, const Operand& rowLoad, Operand& result)
    {
        if (!load(source, real, result)) return false;
        Step& keeper = steps_[static_cast<size_t>(rowLoad.at.number)];
        if (keeper.op == 'e') {
            keeper.op = 'k';
            keeper.right.number = rows_++;
        }
        Step& step = steps_.back();
        step.op = 'u';
        step.right.number = keeper.right.number;
        return true;
    }
    // Once every step is added, and before the first run: the last one gives the result.
    void finish();

    // The expression's value; false, with result undefined, as soon as a variable read holds another
    // kind than when the steps were made.
    bool run(Where where, Numeric& result) const
    {
        return steps_.front().run(steps_.data(), where, registers_.get(), result, 0, 0.0);
    }

private:
    struct Step {
        // A step hands its result to the next one as the previous Number or Real; the last one puts it
        // into result.
        using Run = bool (*)(const Step* step, Where where, Register* registers, Numeric& result,
                             int32_t previousNumber, double previousReal);
        Run run = nullptr;
        Register left{};
        Register right{};
        int32_t target = 0;
        // The operator ('q', 'm' and 'r' only on Numbers, see numberResult; for a load 'e', 'k' when it
        // keeps its row, in the register that right names, and 'u' when it reads the row kept there),
        // whether the step computes on Reals, and its operands' kinds (Previous counted as Register),
        // which run is chosen from once the steps are complete.
        char op = 0;
        bool real = false;
        Kind leftKind = Kind::Constant;
        Kind rightKind = Kind::Constant;
    };
    using Run = typename Step::Run;

    // Appends the step, whose result result then names.
    void keep(Step& step, Operand& result)
    {
        step.target = static_cast<int32_t>(steps_.size());
        steps_.push_back(step);
        result.kind = step.real ? Kind::RealRegister : Kind::NumberRegister;
        result.at.number = step.target;
        result.real = step.real;
    }

    // A step x - x / y * y on Numbers becomes one step of the remainder (see numberResult), computed
    // as the three would compute it, when the quotient and the product are the last steps added, y is
    // a constant or a variable read alike by both, and x a constant, a variable or an expression read
    // alike by the difference and the quotient. No step reads a register but the one it was added
    // for, so the quotient, the product and the quotient's copy of x can go.
    void takeRemainder(Step& step)
    {
        const size_t count = steps_.size();
        if (step.op != '-' || step.real || step.rightKind != Kind::NumberRegister || count < 2 ||
            static_cast<size_t>(step.right.number) + 1 != count)
            return;
        const Step& quotient = steps_[count - 2];
        const Step& product = steps_[count - 1];
        if ((quotient.op != '/' && quotient.op != 'q') || quotient.real || product.op != '*' || product.real ||
            product.leftKind != Kind::NumberRegister || static_cast<size_t>(product.left.number) + 2 != count)
            return;
        // Operands on Numbers hold a Number constant or a position, both in number.
        if (quotient.rightKind != product.rightKind || quotient.right.number != product.right.number ||
            quotient.rightKind == Kind::NumberRegister || quotient.leftKind != step.leftKind)
            return;
        size_t kept = count - 2;
        if (step.leftKind == Kind::NumberRegister) {
            // x's steps were added twice: the quotient's copy ends just before the quotient.
            const size_t last = static_cast<size_t>(step.left.number);
            const size_t copyLast = static_cast<size_t>(quotient.left.number);
            if (copyLast + 3 != count || copyLast <= last || !repeats(last, copyLast - last)) return;
            kept = last + 1;
        } else if (quotient.left.number != step.left.number) {
            return;
        }
        step.op = quotient.op == 'q' ? 'm' : 'r';
        step.right = quotient.right;
        step.rightKind = quotient.rightKind;
        steps_.resize(kept);
    }
    // Whether the n steps after last compute what the n steps up to last compute: the same operators
    // on the same operands, a register among the n read at the same place among the copies, any
    // other register the same. The steps of an expression on Numbers are all on Numbers.
    bool repeats(size_t last, size_t n) const
    {
        if (n > last + 1) return false;
        const size_t first = last + 1 - n;
        const auto sameOperand = [&](Kind kind, Kind copyKind, const Register& at, const Register& copyAt) {
            if (kind != copyKind) return false;
            if (kind != Kind::NumberRegister) return at.number == copyAt.number;
            const auto position = static_cast<size_t>(at.number);
            return static_cast<size_t>(copyAt.number) == (position >= first ? position + n : position);
        };
        for (size_t i = first; i <= last; ++i) {
            const Step& a = steps_[i];
            const Step& b = steps_[i + n];
            // Two loads read through two sources, which may differ where their values agree.
            if (a.op != b.op || isLoad(a) || a.real || b.real || !sameOperand(a.leftKind, b.leftKind, a.left, b.left) ||
                (a.op != 'n' && !sameOperand(a.rightKind, b.rightKind, a.right, b.right)))
                return false;
        }
        return true;
    }

    static bool isLoad(const Step& step) { return step.op == 'e' || step.op == 'k' || step.op == 'u'; }

    // The steps and their choice stay inside the library: they are many, and named at length.
    template <Kind K>
    [[gnu::visibility("hidden")]] static bool readNumber(const Register& operand, Where where,
                                                         const Register* registers, int32_t previous, int32_t& n);
    template <Kind K>
    [[gnu::visibility("hidden")]] static bool readReal(const Register& operand, Where where, const Register* registers,
                                                       int32_t previousNumber, double previousReal, double& x);
    template <char Op, Kind L, Kind R, bool Last>
    [[gnu::visibility("hidden")]] static bool numberStep(const Step* step, Where where, Register* registers,
                                                         Numeric& result, int32_t previousNumber, double previousReal);
    template <char Op, Kind L, Kind R, bool Last>
    [[gnu::visibility("hidden")]] static bool realStep(const Step* step, Where where, Register* registers,
                                                       Numeric& result, int32_t previousNumber, double previousReal);
    // How a load has its row: read with the element, read and kept for later loads, or kept earlier.
    enum class Row : uint8_t { Read, Keep, Kept };
    template <bool Real, Row R, bool Last>
    [[gnu::visibility("hidden")]] static bool loadStep(const Step* step, Where where, Register* registers,
                                                       Numeric& result, int32_t previousNumber, double previousReal);
    template <Kind K, bool Last>
    [[gnu::visibility("hidden")]] static bool numberNegation(const Step* step, Where where, Register* registers,
                                                             Numeric& result, int32_t previousNumber,
                                                             double previousReal);
    template <Kind K, bool Last>
    [[gnu::visibility("hidden")]] static bool realNegation(const Step* step, Where where, Register* registers,
                                                           Numeric& result, int32_t previousNumber,
                                                           double previousReal);
    template <char Op, Kind L, bool Last>
    [[gnu::visibility("hidden")]] static Run numberRun(Kind right);
    template <char Op, bool Last>
    [[gnu::visibility("hidden")]] static Run numberRun(Kind left, Kind right);
    template <char Op, Kind L, bool Last>
    [[gnu::visibility("hidden")]] static Run realRun(Kind right);
    template <char Op, bool Last>
    [[gnu::visibility("hidden")]] static Run realRun(Kind left, Kind right);
    template <bool Last>
    [[gnu::visibility("hidden")]] static Run negationRun(bool real, Kind operand);
    template <bool Last>
    [[gnu::visibility("hidden")]] static Run loadRun(const Step& step);
    template <bool Last>
    [[gnu::visibility("hidden")]] static Run runOf(const Step& step, Kind left, Kind right);

    std::vector<Step> steps_;
    // The rows that loads keep for later loads, in the registers after the steps' own.
    int32_t rows_ = 0;
    // The steps' results. A run never starts another run of the same steps (its operands only read
    // values), so one set serves every run.
    std::unique_ptr<Register[]> registers_;
};

}  // namespace movalt::operators
