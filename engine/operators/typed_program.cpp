#include "engine/operators/typed_program.h"

#include "engine/operators/arithmetic_rules.h"
#include "engine/operators/numeric_form.h"
#include "platform/arithmetic.h"

namespace movalt::operators {

using Kind = TypedProgram::Kind;
using Register = TypedProgram::Register;
using Step = TypedProgram::Step;

namespace {

template <Kind K>
[[gnu::always_inline]] inline bool readNumber(const Register& operand, Frame frame, const Register* registers,
                                              int32_t previous, int32_t& n)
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
        static_assert(K == Kind::NumberLocal);
        const CType* v = frame[operand.number].get();
        if (!v || v->TypeCode() != CType::NumberCode) return false;
        n = static_cast<const CLong*>(v)->value();
        return true;
    }
}

template <Kind K>
[[gnu::always_inline]] inline bool readReal(const Register& operand, Frame frame, const Register* registers,
                                            int32_t previousNumber, double previousReal, double& x)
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
    } else if constexpr (K == Kind::NumberLocal) {
        const CType* v = frame[operand.number].get();
        if (!v || v->TypeCode() != CType::NumberCode) return false;
        x = static_cast<const CLong*>(v)->value();
        return true;
    } else {
        const CType* v = frame[operand.number].get();
        if (!v || v->TypeCode() != CType::RealCode) return false;
        x = static_cast<const CDouble*>(v)->value();
        return true;
    }
}

// What a step does with its result: the last step gives it as the program's result; any other keeps it
// for the steps that read its register and hands it to the next one, in return position so that the
// compiler makes the call a jump.
template <bool Last>
[[gnu::always_inline]] inline bool handOnNumber(const Step* step, Frame frame, Register* registers,
                                                XAr2::Numeric& result, int32_t n)
{
    if constexpr (Last) {
        result.real = false;
        result.number = n;
        return true;
    } else {
        registers[step->target].number = n;
        ++step;
        return step->run(step, frame, registers, result, n, 0.0);
    }
}

template <bool Last>
[[gnu::always_inline]] inline bool handOnReal(const Step* step, Frame frame, Register* registers,
                                              XAr2::Numeric& result, double x)
{
    if constexpr (Last) {
        result.real = true;
        result.value = x;
        return true;
    } else {
        registers[step->target].value = x;
        ++step;
        return step->run(step, frame, registers, result, 0, x);
    }
}

template <char Op, Kind L, Kind R, bool Last>
bool numberStep(const Step* step, Frame frame, Register* registers, XAr2::Numeric& result, int32_t previousNumber,
                double)
{
    int32_t a, b;
    if (!readNumber<L>(step->left, frame, registers, previousNumber, a) ||
        !readNumber<R>(step->right, frame, registers, previousNumber, b))
        return false;
    return handOnNumber<Last>(step, frame, registers, result, numberResult<Op>(a, b));
}

template <char Op, Kind L, Kind R, bool Last>
bool realStep(const Step* step, Frame frame, Register* registers, XAr2::Numeric& result, int32_t previousNumber,
              double previousReal)
{
    double a, b;
    if (!readReal<L>(step->left, frame, registers, previousNumber, previousReal, a) ||
        !readReal<R>(step->right, frame, registers, previousNumber, previousReal, b))
        return false;
    return handOnReal<Last>(step, frame, registers, result, realResult(Op, a, b));
}

template <Kind K, bool Last>
bool numberNegation(const Step* step, Frame frame, Register* registers, XAr2::Numeric& result,
                    int32_t previousNumber, double)
{
    int32_t a;
    if (!readNumber<K>(step->left, frame, registers, previousNumber, a)) return false;
    return handOnNumber<Last>(step, frame, registers, result, platform::negInt32(a));
}

template <Kind K, bool Last>
bool realNegation(const Step* step, Frame frame, Register* registers, XAr2::Numeric& result,
                  int32_t previousNumber, double previousReal)
{
    double a;
    if (!readReal<K>(step->left, frame, registers, previousNumber, previousReal, a)) return false;
    return handOnReal<Last>(step, frame, registers, result, -a);
}

// The kinds a step on Numbers reads, in their order in Kind but for the Reals'.
constexpr int numberKindIndex(Kind kind)
{
    switch (kind) {
    case Kind::Constant: return 0;
    case Kind::NumberLocal: return 1;
    case Kind::NumberRegister: return 2;
    default: return 3;
    }
}

template <char Op, Kind L, bool Last>
Step::Run numberRun(Kind right)
{
    static constexpr Step::Run runs[4] = {
        &numberStep<Op, L, Kind::Constant, Last>, &numberStep<Op, L, Kind::NumberLocal, Last>,
        &numberStep<Op, L, Kind::NumberRegister, Last>, &numberStep<Op, L, Kind::NumberPrevious, Last>};
    return runs[numberKindIndex(right)];
}

template <char Op, bool Last>
Step::Run numberRun(Kind left, Kind right)
{
    switch (left) {
    case Kind::Constant: return numberRun<Op, Kind::Constant, Last>(right);
    case Kind::NumberLocal: return numberRun<Op, Kind::NumberLocal, Last>(right);
    case Kind::NumberRegister: return numberRun<Op, Kind::NumberRegister, Last>(right);
    default: return numberRun<Op, Kind::NumberPrevious, Last>(right);
    }
}

template <char Op, Kind L, bool Last>
Step::Run realRun(Kind right)
{
    static constexpr Step::Run runs[7] = {
        &realStep<Op, L, Kind::Constant, Last>,       &realStep<Op, L, Kind::NumberLocal, Last>,
        &realStep<Op, L, Kind::RealLocal, Last>,      &realStep<Op, L, Kind::NumberRegister, Last>,
        &realStep<Op, L, Kind::RealRegister, Last>,   &realStep<Op, L, Kind::NumberPrevious, Last>,
        &realStep<Op, L, Kind::RealPrevious, Last>};
    return runs[static_cast<int>(right)];
}

template <char Op, bool Last>
Step::Run realRun(Kind left, Kind right)
{
    switch (left) {
    case Kind::Constant: return realRun<Op, Kind::Constant, Last>(right);
    case Kind::NumberLocal: return realRun<Op, Kind::NumberLocal, Last>(right);
    case Kind::RealLocal: return realRun<Op, Kind::RealLocal, Last>(right);
    case Kind::NumberRegister: return realRun<Op, Kind::NumberRegister, Last>(right);
    case Kind::RealRegister: return realRun<Op, Kind::RealRegister, Last>(right);
    case Kind::NumberPrevious: return realRun<Op, Kind::NumberPrevious, Last>(right);
    default: return realRun<Op, Kind::RealPrevious, Last>(right);
    }
}

template <bool Last>
Step::Run negationRun(bool real, Kind operand)
{
    if (!real) {
        static constexpr Step::Run runs[4] = {
            &numberNegation<Kind::Constant, Last>, &numberNegation<Kind::NumberLocal, Last>,
            &numberNegation<Kind::NumberRegister, Last>, &numberNegation<Kind::NumberPrevious, Last>};
        return runs[numberKindIndex(operand)];
    }
    switch (operand) {
    case Kind::Constant: return &realNegation<Kind::Constant, Last>;
    case Kind::RealLocal: return &realNegation<Kind::RealLocal, Last>;
    case Kind::RealRegister: return &realNegation<Kind::RealRegister, Last>;
    default: return &realNegation<Kind::RealPrevious, Last>;
    }
}

template <bool Last>
Step::Run runOf(const Step& step, Kind left, Kind right)
{
    if (step.op == 'n') return negationRun<Last>(step.real, left);
    if (step.real) {
        switch (step.op) {
        case '+': return realRun<'+', Last>(left, right);
        case '-': return realRun<'-', Last>(left, right);
        case '*': return realRun<'*', Last>(left, right);
        default: return realRun<'/', Last>(left, right);
        }
    }
    switch (step.op) {
    case '+': return numberRun<'+', Last>(left, right);
    case '-': return numberRun<'-', Last>(left, right);
    case '*': return numberRun<'*', Last>(left, right);
    case '/': return numberRun<'/', Last>(left, right);
    default: return numberRun<'q', Last>(left, right);
    }
}

// The register of an earlier step is the previous step's result when that step is the one before.
Kind kindAt(Kind kind, const Register& operand, size_t position)
{
    if (static_cast<size_t>(operand.number) + 1 != position) return kind;
    if (kind == Kind::NumberRegister) return Kind::NumberPrevious;
    if (kind == Kind::RealRegister) return Kind::RealPrevious;
    return kind;
}

}  // namespace

bool TypedProgram::fits(const NumericOperand& operand)
{
    switch (operand.shape) {
    case NumericOperand::Shape::Constant:
    case NumericOperand::Shape::Local: return true;
    case NumericOperand::Shape::Form: {
        const NumericForm& form = *operand.form;
        return form.op_ != 0 && fits(form.left_) && (form.op_ == 'n' || fits(form.right_));
    }
    default: return false;
    }
}

bool TypedProgram::laysOut(const NumericForm& form)
{
    // A single operator's own function computes it as fast as a step would.
    const bool nested = form.left_.shape == NumericOperand::Shape::Form ||
                        (form.op_ != 'n' && form.right_.shape == NumericOperand::Shape::Form);
    return form.op_ != 0 && nested && fits(form.left_) && (form.op_ == 'n' || fits(form.right_));
}

std::unique_ptr<TypedProgram> TypedProgram::compile(const NumericForm& form, Frame frame)
{
    auto program = std::make_unique<TypedProgram>();
    bool real = false;
    if (program->append(form, frame, real) < 0) return nullptr;
    // The expression's own step, which gives the result, comes last.
    std::vector<Step>& steps = program->steps_;
    for (size_t i = 0; i < steps.size(); ++i) {
        Step& step = steps[i];
        const Kind left = kindAt(step.leftKind, step.left, i);
        const Kind right = kindAt(step.rightKind, step.right, i);
        step.run = i + 1 == steps.size() ? runOf<true>(step, left, right) : runOf<false>(step, left, right);
    }
    program->registers_ = std::make_unique<Register[]>(steps.size());
    return program;
}

int32_t TypedProgram::append(const NumericForm& form, Frame frame, bool& real)
{
    Step step;
    step.op = form.op_;
    bool leftReal = false, rightReal = false;
    if (!operandOf(form.left_, frame, step.leftKind, step.left, leftReal)) return -1;
    if (form.op_ != 'n' && !operandOf(form.right_, frame, step.rightKind, step.right, rightReal)) return -1;
    step.real = leftReal || rightReal;
    if (step.real) {
        // A division by a Number constant divides Reals as any division does.
        if (step.op == 'q') step.op = '/';
        // Number constants are read as the Reals the step computes with.
        if (step.leftKind == Kind::Constant && !leftReal) step.left.value = static_cast<double>(step.left.number);
        if (step.rightKind == Kind::Constant && !rightReal) step.right.value = static_cast<double>(step.right.number);
    }
    if (steps_.size() >= static_cast<size_t>(maxSteps)) return -1;
    step.target = static_cast<int32_t>(steps_.size());
    steps_.push_back(step);
    real = step.real;
    return step.target;
}

bool TypedProgram::operandOf(const NumericOperand& operand, Frame frame, Kind& kind, Register& result, bool& real)
{
    switch (operand.shape) {
    case NumericOperand::Shape::Constant:
        kind = Kind::Constant;
        real = operand.constant.real;
        if (real)
            result.value = operand.constant.value;
        else
            result.number = operand.constant.number;
        return true;
    case NumericOperand::Shape::Local: {
        const CType* v = frame[operand.index].get();
        if (!v) return false;
        if (v->TypeCode() == CType::NumberCode)
            real = false;
        else if (v->TypeCode() == CType::RealCode)
            real = true;
        else
            return false;
        kind = real ? Kind::RealLocal : Kind::NumberLocal;
        result.number = operand.index;
        return true;
    }
    case NumericOperand::Shape::Form:
        result.number = append(*operand.form, frame, real);
        kind = real ? Kind::RealRegister : Kind::NumberRegister;
        return result.number >= 0;
    default: return false;
    }
}

}  // namespace movalt::operators
