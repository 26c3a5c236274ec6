#include "engine/operators/typed_program.h"

#include "engine/operators/numeric_form.h"
#include "engine/operators/typed_steps_run.h"

namespace movalt::operators {

template class TypedSteps<FrameVariables>;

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
    Operand result;
    if (!program->append(form, frame, result)) return nullptr;
    program->finish();
    return program;
}

bool TypedProgram::append(const NumericForm& form, Frame frame, Operand& result)
{
    Operand left, right;
    if (!operandOf(form.left_, frame, left)) return false;
    if (form.op_ != 'n' && !operandOf(form.right_, frame, right)) return false;
    return add(form.op_, left, right, result);
}

bool TypedProgram::operandOf(const NumericOperand& operand, Frame frame, Operand& result)
{
    switch (operand.shape) {
    case NumericOperand::Shape::Constant: result = constant(operand.constant); return true;
    case NumericOperand::Shape::Local: return variable(frame, operand.index, result);
    case NumericOperand::Shape::Form: return append(*operand.form, frame, result);
    default: return false;
    }
}

}  // namespace movalt::operators
