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
                                              int32_t previous, int32_t& n)
{
    if constexpr (K == Kind::Constant) {
        n = operand.number;
        return true;
    } else if constexpr (K == Kind::Register) {
        n = registers[operand.number];
        return true;
    } else if constexpr (K == Kind::Previous) {
        n = previous;
        return true;
    } else {
        const CType* v = K == Kind::Local ? frame[operand.number].get() : operand.global->get();
        if (!v || v->TypeCode() != CType::NumberCode) return false;
        n = static_cast<const CLong*>(v)->value();
        return true;
    }
}

// What a step does with its result n: the last step gives it as the program's result; any other
// keeps it for the steps that read its register and hands it to the next one, in return position so
// that the compiler makes the call a jump.
template <bool Last>
[[gnu::always_inline]] inline bool handOn(const Step* step, Frame frame, int32_t* registers, int32_t& result,
                                          int32_t n)
{
    if constexpr (Last) {
        result = n;
        return true;
    } else {
        registers[step->target] = n;
        ++step;
        return step->run(step, frame, registers, result, n);
    }
}

template <char Op, Kind L, Kind R, bool Last>
bool binaryStep(const Step* step, Frame frame, int32_t* registers, int32_t& result, int32_t previous)
{
    int32_t a, b;
    if (!readNumber<L>(step->left, frame, registers, previous, a) ||
        !readNumber<R>(step->right, frame, registers, previous, b))
        return false;
    return handOn<Last>(step, frame, registers, result, numberResult<Op>(a, b));
}

template <Kind K, bool Last>
bool negationStep(const Step* step, Frame frame, int32_t* registers, int32_t& result, int32_t previous)
{
    int32_t a;
    if (!readNumber<K>(step->left, frame, registers, previous, a)) return false;
    return handOn<Last>(step, frame, registers, result, platform::negInt32(a));
}

template <char Op, Kind L, bool Last>
Step::Run binaryRun(Kind right)
{
    static constexpr Step::Run runs[5] = {
        &binaryStep<Op, L, Kind::Constant, Last>, &binaryStep<Op, L, Kind::Local, Last>,
        &binaryStep<Op, L, Kind::Global, Last>,   &binaryStep<Op, L, Kind::Register, Last>,
        &binaryStep<Op, L, Kind::Previous, Last>,
    };
    return runs[static_cast<int>(right)];
}

template <char Op, bool Last>
Step::Run binaryRun(Kind left, Kind right)
{
    switch (left) {
    case Kind::Constant: return binaryRun<Op, Kind::Constant, Last>(right);
    case Kind::Local: return binaryRun<Op, Kind::Local, Last>(right);
    case Kind::Global: return binaryRun<Op, Kind::Global, Last>(right);
    case Kind::Register: return binaryRun<Op, Kind::Register, Last>(right);
    default: return binaryRun<Op, Kind::Previous, Last>(right);
    }
}

template <bool Last>
Step::Run negationRun(Kind operand)
{
    static constexpr Step::Run runs[5] = {&negationStep<Kind::Constant, Last>, &negationStep<Kind::Local, Last>,
                                          &negationStep<Kind::Global, Last>, &negationStep<Kind::Register, Last>,
                                          &negationStep<Kind::Previous, Last>};
    return runs[static_cast<int>(operand)];
}

template <bool Last>
Step::Run runOf(char op, Kind left, Kind right)
{
    switch (op) {
    case '+': return binaryRun<'+', Last>(left, right);
    case '-': return binaryRun<'-', Last>(left, right);
    case '*': return binaryRun<'*', Last>(left, right);
    case '/': return binaryRun<'/', Last>(left, right);
    case 'q': return binaryRun<'q', Last>(left, right);
    case 'm': return binaryRun<'m', Last>(left, right);
    case 'r': return binaryRun<'r', Last>(left, right);
    default: return negationRun<Last>(left);
    }
}

// The register of an earlier step is the previous step's result when that step is the one before.
Kind kindAt(Kind kind, const Operand& operand, size_t position)
{
    return kind == Kind::Register && static_cast<size_t>(operand.number) + 1 == position ? Kind::Previous : kind;
}

// For two operands of steps that compute alike (so of the same kinds).
bool sameOperand(const Operand& a, const Operand& b)
{
    return a.number == b.number && a.global == b.global;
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
    if (program->append(form) < 0) return nullptr;
    // The expression's own step, which gives the result, comes last: after those of its operands, and
    // no part of it is the whole.
    std::vector<Step>& steps = program->steps_;
    for (size_t i = 0; i < steps.size(); ++i) {
        Step& step = steps[i];
        const Kind left = kindAt(step.leftKind, step.left, i);
        const Kind right = kindAt(step.rightKind, step.right, i);
        step.run = i + 1 == steps.size() ? runOf<true>(step.op, left, right) : runOf<false>(step.op, left, right);
    }
    program->registers_ = std::make_unique<int32_t[]>(steps.size());
    return program;
}

int32_t NumberProgram::append(const NumericForm& form)
{
    Step step;
    step.op = form.op_;
    if (!operandOf(form.left_, step.leftKind, step.left)) return -1;
    const size_t rightSteps = steps_.size();
    if (form.op_ != 'n' && !operandOf(form.right_, step.rightKind, step.right)) return -1;
    takeRemainder(step, rightSteps);
    // Nothing changes while a program runs: a part written twice, (s + i) in s + i - (s + i) / n, is
    // computed once (same operator, same operands, and so the same value).
    for (size_t i = 0; i < steps_.size(); ++i)
        if (steps_[i].op == step.op && steps_[i].leftKind == step.leftKind && steps_[i].rightKind == step.rightKind &&
            sameOperand(steps_[i].left, step.left) && sameOperand(steps_[i].right, step.right))
            return static_cast<int32_t>(i);
    if (steps_.size() >= static_cast<size_t>(maxSteps)) return -1;
    step.target = static_cast<int32_t>(steps_.size());
    steps_.push_back(step);
    return step.target;
}

void NumberProgram::takeRemainder(Step& step, size_t rightSteps)
{
    // The right operand's steps must be the quotient and the product alone, made for this step: no
    // other step reads their registers, so they can go.
    if (step.op != '-' || step.rightKind != Kind::Register || steps_.size() != rightSteps + 2 ||
        static_cast<size_t>(step.right.number) != rightSteps + 1)
        return;
    const Step& quotient = steps_[rightSteps];
    const Step& product = steps_[rightSteps + 1];
    if ((quotient.op != '/' && quotient.op != 'q') || product.op != '*' || product.leftKind != Kind::Register ||
        static_cast<size_t>(product.left.number) != rightSteps)
        return;
    if (quotient.leftKind != step.leftKind || !sameOperand(quotient.left, step.left) ||
        quotient.rightKind != product.rightKind || !sameOperand(quotient.right, product.right))
        return;
    step.op = quotient.op == 'q' ? 'm' : 'r';
    step.rightKind = quotient.rightKind;
    step.right = quotient.right;
    steps_.resize(rightSteps);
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
