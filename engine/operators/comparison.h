#pragma once

#include "engine/operators/arithmetic.h"
#include "engine/operators/numeric_form.h"

// A comparison, giving a Bool: Numbers and Reals in any mix compare as numbers with every operator
// ('<', '>', '=', '~' for <>, '}' for >=, '{' for <=); otherwise only '=' of two Strings, FVectors,
// IVectors, Arrays or Bools, and '<>' of two Strings.
class XComparison : public XAr2 {
public:
    XComparison(char op, Expression* left, Expression* right);
    ~XComparison() override;

    void Calculate() override;
    void Calc() override;
    int32_t OpClass() const override { return 2; }
    int32_t OpRank() const override { return 0; }

    // The result of a comparison of numeric operands (see XAr2::numericOperand), had without
    // evaluating any node; false for other operands, and for values that do not fit, which only the
    // node's evaluation handles (or reports). Not while debugging: the debugger sees every node.
    bool numericTest(bool& result) const
    {
        if (Debug) return false;
        const movalt::operators::ComparisonForm* form = formResolved_ ? form_.get() : resolveForm();
        return form && form->test(*valueSlot().frame(), result);
    }

private:
    // The form comparing the operands, made at the first numeric test; null when they are not
    // numeric expressions.
    const movalt::operators::ComparisonForm* resolveForm() const;
    mutable std::unique_ptr<movalt::operators::ComparisonForm> form_;
    mutable bool formResolved_ = false;
};

// NOT (and '!') of a Bool.
class XBool1 : public XAr1 {
public:
    explicit XBool1(Expression* operand) : XAr1(NotKind, '!', operand) {}

    void Calculate() override;
    void Calc() override;
    int32_t OpClass() const override { return 1; }

private:
    void setResult(bool result);
};

// AND ('&') and OR ('|') of two Bools; both operands are always evaluated.
class XBool2 : public XAr2 {
public:
    XBool2(char op, Expression* left, Expression* right) : XAr2(LogicalKind, op, left, right) {}

    void Calculate() override;
    void Calc() override;
    int32_t OpClass() const override { return 0; }
    int32_t OpRank() const override { return op() == '&' ? 3 : 2; }
};

namespace movalt::operators {

// numericCondition for a NOT, AND or OR node (out of line: the plain comparison stays inline).
bool numericLogic(const Expression& condition, bool& result);

// The value of a condition made of numeric comparisons under NOT, AND and OR, had without evaluating
// any node (see XComparison::numericTest); false for any other condition, and whenever a comparison
// cannot be had so. Both operands of AND and OR count, as when the nodes are evaluated.
inline bool numericCondition(const Expression& condition, bool& result)
{
    if (condition.GetKind() == Expression::ComparisonKind)
        return static_cast<const XComparison&>(condition).numericTest(result);
    return numericLogic(condition, result);
}

}  // namespace movalt::operators
