#include "engine/operators/number_program.h"

#include "engine/operators/arithmetic_rules.h"
#include "engine/operators/numeric_form.h"
#include "platform/arithmetic.h"

namespace movalt::operators {

using Kind = NumberProgram::Kind;
using Operand = NumberProgram::Operand;
using Step = NumberProgram::Step;

namespace {

template <Kind K>
[[gnu::always_inline]] inline bool readNumber(const Operand& operand, Frame frame, const int32_t* registers,
                                              int32_t& n)
{
    if constexpr (K == Kind::Constant) {
        n = operand.number;
        return true;
    } else if constexpr (K == Kind::Register) {
        n = registers[operand.number];
        return true;
    } else {
        const CType* v = K == Kind::Local ? frame[operand.number].get() : operand.global->get();
        if (!v || v->TypeCode() != CType::NumberCode) return false;
        n = static_cast<const CLong*>(v)->value();
        return true;
    }
}

// The next step, in return position so that the compiler makes the call a jump.
[[gnu::always_inline]] inline bool next(const Step* step, Frame frame, int32_t* registers, int32_t& result)
{
    ++step;
    return step->run(step, frame, registers, result);
}

bool finish(const Step* step, Frame, int32_t* registers, int32_t& result)
{
    result = registers[step->left.number];
    return true;
}

template <char Op, Kind L, Kind R>
bool binaryStep(const Step* step, Frame frame, int32_t* registers, int32_t& result)
{
    int32_t a, b;
    if (!readNumber<L>(step->left, frame, registers, a) || !readNumber<R>(step->right, frame, registers, b))
        return false;
    registers[step->target] = numberResult<Op>(a, b);
    return next(step, frame, registers, result);
}

template <Kind K>
bool negationStep(const Step* step, Frame frame, int32_t* registers, int32_t& result)
{
    int32_t a;
    if (!readNumber<K>(step->left, frame, registers, a)) return false;
    registers[step->target] = platform::negInt32(a);
    return next(step, frame, registers, result);
}

template <char Op>
Step::Run binaryRun(Kind left, Kind right)
{
    constexpr Kind C = Kind::Constant, L = Kind::Local, G = Kind::Global, R = Kind::Register;
    static constexpr Step::Run runs[4][4] = {
        {&binaryStep<Op, C, C>, &binaryStep<Op, C, L>, &binaryStep<Op, C, G>, &binaryStep<Op, C, R>},
        {&binaryStep<Op, L, C>, &binaryStep<Op, L, L>, &binaryStep<Op, L, G>, &binaryStep<Op, L, R>},
        {&binaryStep<Op, G, C>, &binaryStep<Op, G, L>, &binaryStep<Op, G, G>, &binaryStep<Op, G, R>},
        {&binaryStep<Op, R, C>, &binaryStep<Op, R, L>, &binaryStep<Op, R, G>, &binaryStep<Op, R, R>},
    };
    return runs[static_cast<int>(left)][static_cast<int>(right)];
}

Step::Run negationRun(Kind operand)
{
    static constexpr Step::Run runs[4] = {&negationStep<Kind::Constant>, &negationStep<Kind::Local>,
                                          &negationStep<Kind::Global>, &negationStep<Kind::Register>};
    return runs[static_cast<int>(operand)];
}

// For two operands of steps that run alike (so of the same kinds).
bool sameOperand(const Operand& a, const Operand& b)
{
    return a.number == b.number && a.global == b.global;
}

Step::Run runOf(char op, Kind left, Kind right)
{
    switch (op) {
    case '+': return binaryRun<'+'>(left, right);
    case '-': return binaryRun<'-'>(left, right);
    case '*': return binaryRun<'*'>(left, right);
    case '/': return binaryRun<'/'>(left, right);
    case 'q': return binaryRun<'q'>(left, right);
    default: return negationRun(left);
    }
}

}  // namespace

// Arithmetic and negation forms are laid out as steps.
bool NumberProgram::laysOut(const NumericForm& form)
{
    return form.op_ != 0 && form.hasNumberPath();
}

std::unique_ptr<NumberProgram> NumberProgram::compile(const NumericForm& form)
{
    if (!laysOut(form)) return nullptr;
    const auto nested = [](const NumericOperand& operand) {
        return operand.shape == NumericOperand::Shape::Form && laysOut(*operand.form);
    };
    if (!nested(form.left_) && !(form.op_ != 'n' && nested(form.right_))) return nullptr;
    auto program = std::make_unique<NumberProgram>();
    const int32_t result = program->append(form);
    if (result < 0) return nullptr;
    program->registers_ = std::make_unique<int32_t[]>(program->steps_.size());
    program->steps_.push_back(Step{&finish, {result, nullptr}, {}, 0});
    return program;
}

int32_t NumberProgram::append(const NumericForm& form)
{
    Step step;
    Kind left = Kind::Constant, right = Kind::Constant;
    if (!operandOf(form.left_, left, step.left)) return -1;
    if (form.op_ != 'n' && !operandOf(form.right_, right, step.right)) return -1;
    step.run = runOf(form.op_, left, right);
    // Nothing changes while a program runs: a part written twice, (s + i) in s + i - (s + i) / n, is
    // computed once (same step, same operands, and so the same value).
    for (size_t i = 0; i < steps_.size(); ++i)
        if (steps_[i].run == step.run && sameOperand(steps_[i].left, step.left) &&
            sameOperand(steps_[i].right, step.right))
            return static_cast<int32_t>(i);
    if (steps_.size() >= static_cast<size_t>(maxSteps)) return -1;
    step.target = static_cast<int32_t>(steps_.size());
    steps_.push_back(step);
    return step.target;
}

bool NumberProgram::operandOf(const NumericOperand& operand, Kind& kind, Operand& result)
{
    switch (operand.shape) {
    case NumericOperand::Shape::Constant:
        // A form with a Number path has Number constants only.
        kind = Kind::Constant;
        result.number = operand.constant.number;
        return true;
    case NumericOperand::Shape::Local:
        kind = Kind::Local;
        result.number = operand.index;
        return true;
    case NumericOperand::Shape::Global:
        kind = Kind::Global;
        result.global = operand.global;
        return true;
    default:
        // A step calling an element read's form would cost more than the forms' own computation,
        // which the expression keeps; its parts of plain arithmetic have programs of their own.
        if (!laysOut(*operand.form)) return false;
        kind = Kind::Register;
        result.number = append(*operand.form);
        return result.number >= 0;
    }
}

}  // namespace movalt::operators
