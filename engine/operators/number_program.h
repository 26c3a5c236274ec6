#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tree/frame_slot.h"

// A numeric form's computation on Numbers alone, for a nested expression, laid out as one step per
// operator in the order the nodes would compute them. A step reads its operands (constants, locals,
// globals, the results of earlier steps), keeps its result in a register of the program and hands
// over to the next step without returning, so that the whole expression costs neither a call and a
// return per operator nor a stored intermediate. Like the form it lays out, it gives up as soon as a
// value read is not a Number, having changed nothing.
namespace movalt::operators {

class NumericForm;
struct NumericOperand;

class NumberProgram {
public:
    // Steps a program may hold: a longer expression keeps its forms' own computation, of which the
    // parts that fit have programs of their own.
    static constexpr int32_t maxSteps = 32;

    // The program of form's Number path; null when the form has none, or when a program would not
    // help (no nested arithmetic, or an element read among the operands) or cannot hold the
    // expression.
    static std::unique_ptr<NumberProgram> compile(const NumericForm& form);

    // The expression's Number; false, with result undefined, as soon as a value read is not one.
    bool run(tree::Frame frame, int32_t& result) const
    {
        return steps_.front().run(steps_.data(), frame, registers_.get(), result, 0);
    }

    // What a step reads: a constant, a local's slot, a global, the register of an earlier step, or
    // the result of the step just before, which arrives in a machine register rather than through
    // the program's registers.
    enum class Kind : uint8_t { Constant, Local, Global, Register, Previous };
    struct Operand {
        // The constant, the slot's index or the register.
        int32_t number = 0;
        // The global's value.
        const values::ValueRef<CType>* global = nullptr;
    };
    struct Step {
        // A step hands its result to the next one as previous; the last one puts it into result.
        using Run = bool (*)(const Step* step, tree::Frame frame, int32_t* registers, int32_t& result,
                             int32_t previous);
        Run run = nullptr;
        Operand left;
        Operand right;
        // Where the step keeps its result.
        int32_t target = 0;
        // The operator (as numberResult names it) and the operands' kinds (Previous counted as Register), which run is chosen
        // from once the program is complete.
        char op = 0;
        Kind leftKind = Kind::Constant;
        Kind rightKind = Kind::Constant;
    };

private:
    // Whether form is arithmetic or a negation with a Number path, which a program lays out as steps.
    static bool laysOut(const NumericForm& form);
    // The steps of form's expression appended, the register of its result returned; -1 when the
    // program would grow past maxSteps.
    int32_t append(const NumericForm& form);
    // A step x - x / y * y becomes one step of the remainder (see numberResult), computed as the three
    // would compute it, when x and y are each read alike by both of their steps and the quotient and
    // the product are the right operand's steps, from rightSteps on, made for this step alone.
    void takeRemainder(Step& step, size_t rightSteps);
    // The operand a step reads for one of a form's operands (the steps of a nested expression
    // appended first); false for an element read, or when the program would grow too long.
    bool operandOf(const NumericOperand& operand, Kind& kind, Operand& result);

    std::vector<Step> steps_;
    // The steps' results. A run never starts another run of the same program (its operands only
    // read values), so one set serves every run, as the forms' own caches do.
    std::unique_ptr<int32_t[]> registers_;
};

}  // namespace movalt::operators
