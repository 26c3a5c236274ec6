#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/operators/arithmetic.h"
#include "engine/tree/frame_slot.h"

// A numeric form's computation with Numbers and Reals mixed, for a nested expression over constants
// and locals, laid out as steps the way NumberProgram lays out a computation on Numbers alone. It is
// made at the form's first computation with its operands' values, for the kinds its locals hold then:
// each step knows whether it computes on Numbers or on Reals, and which operands it converts to Reals,
// so that the only kinds tested are those of the locals read. The same expression computed by the
// forms' tree gives the same result, since a kind decides every operator's rule. As soon as a local
// holds another kind than it did then, the program gives up, having changed nothing.
namespace movalt::operators {

class NumericForm;
struct NumericOperand;

class TypedProgram {
public:
    using Numeric = XAr2::Numeric;
    // Steps a program may hold: a longer expression keeps its forms' own computation.
    static constexpr int32_t maxSteps = 32;

    // Whether form is nested arithmetic (or a negation) over constants, locals and such arithmetic,
    // which a program lays out.
    static bool laysOut(const NumericForm& form);
    // The program of form (which laysOut) for the kinds its locals hold in frame; null when one of
    // them holds neither a Number nor a Real, or when the program would grow past maxSteps.
    static std::unique_ptr<TypedProgram> compile(const NumericForm& form, tree::Frame frame);

    // The expression's value; false, with result undefined, as soon as a local read holds another
    // kind than when the program was made.
    bool run(tree::Frame frame, Numeric& result) const
    {
        return steps_.front().run(steps_.data(), frame, registers_.get(), result, 0, 0.0);
    }

    // What a step reads: a constant (a Real in a step on Reals), a local holding a Number or a Real,
    // the register of an earlier step that gave a Number or a Real, or the result of the step just
    // before, which arrives in a machine register.
    enum class Kind : uint8_t {
        Constant, NumberLocal, RealLocal, NumberRegister, RealRegister, NumberPrevious, RealPrevious
    };
    // A step's result, or a constant operand; also an operand's slot or register (number).
    union Register {
        int32_t number;
        double value;
    };
    struct Step {
        // A step hands its result to the next one as the previous Number or Real; the last one puts it
        // into result.
        using Run = bool (*)(const Step* step, tree::Frame frame, Register* registers, Numeric& result,
                             int32_t previousNumber, double previousReal);
        Run run = nullptr;
        Register left{};
        Register right{};
        // Where the step keeps its result.
        int32_t target = 0;
        // The operator ('q' only on Numbers), whether the step computes on Reals, and its operands'
        // kinds (Previous counted as Register), which run is chosen from once the program is complete.
        char op = 0;
        bool real = false;
        Kind leftKind = Kind::Constant;
        Kind rightKind = Kind::Constant;
    };

private:
    // Whether operand is a constant, a local, or arithmetic over such operands.
    static bool fits(const NumericOperand& operand);
    // The steps of form's expression appended, the register of its result returned and real set to
    // its kind; -1 when a local holds another value or the program would grow past maxSteps.
    int32_t append(const NumericForm& form, tree::Frame frame, bool& real);
    bool operandOf(const NumericOperand& operand, tree::Frame frame, Kind& kind, Register& result, bool& real);

    std::vector<Step> steps_;
    // The steps' results. A run never starts another run of the same program (its operands only read
    // values), so one set serves every run.
    std::unique_ptr<Register[]> registers_;
};

}  // namespace movalt::operators
