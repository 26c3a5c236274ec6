#include "engine/operators/kept_bound.h"

namespace movalt::operators {

bool KeptBound::compile(const ConditionTest& test)
{
    const ComparisonForm* comparison = test.comparison;
    // A text comparison's operands are constants: it has no local to compare.
    if (!comparison || test.texts) return false;
    const NumericOperand& left = comparison->left();
    const NumericOperand& right = comparison->right();
    const bool boundRight = left.shape == NumericOperand::Shape::Local && right.shape == NumericOperand::Shape::Form;
    const bool boundLeft = right.shape == NumericOperand::Shape::Local && left.shape == NumericOperand::Shape::Form;
    if (!boundRight && !boundLeft) return false;
    const NumericOperand& local = boundRight ? left : right;
    bound_ = (boundRight ? right : left).form.get();
    frame_ = test.frame;
    local_.compareLocal(local.index, boundRight ? comparison->op() : mirroredComparison(comparison->op()), frame_);
    held_ = false;
    return true;
}

bool KeptBound::hold() const
{
    Numeric bound;
    if (!bound_->evaluate(*frame_, bound)) return false;
    local_.takeConstant(bound);
    held_ = true;
    return true;
}

}  // namespace movalt::operators
