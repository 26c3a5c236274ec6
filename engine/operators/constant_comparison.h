#pragma once

#include "engine/operators/comparison.h"

// A local compared with a constant Number or Real (x < 0, n <> 1), the commonest condition of an IF
// or a loop, tested straight from the local's slot: the test that ConditionTest would make through
// the comparison's form, in fewer steps. Like that test it gives up, having changed nothing, for a
// value that is neither a Number nor a Real, and is not for the debugger.
namespace movalt::operators {

class ConstantComparison {
public:
    // False unless test is a compiled test of such a comparison.
    bool compile(const ConditionTest& test)
    {
        const ComparisonForm* comparison = test.comparison;
        if (!comparison || comparison->left().shape != NumericOperand::Shape::Local ||
            comparison->right().shape != NumericOperand::Shape::Constant)
            return false;
        const Numeric& constant = comparison->right().constant;
        slot_ = comparison->left().index;
        frame_ = test.frame;
        op_ = comparison->op();
        constantIsReal_ = constant.real;
        numberConstant_ = constant.number;
        realConstant_ = constant.asDouble();
        return true;
    }

    // As ConditionTest::test.
    bool test(bool& result) const
    {
        const CType* v = (*frame_)[slot_].get();
        if (!v) return false;
        if (v->TypeCode() == CType::RealCode) {
            result = comparisonResult(op_, static_cast<const CDouble*>(v)->value(), realConstant_);
            return true;
        }
        if (v->TypeCode() != CType::NumberCode) return false;
        // A Number against a Real compares as two Reals, as the comparison's form compares them.
        const int32_t n = static_cast<const CLong*>(v)->value();
        result = constantIsReal_ ? comparisonResult(op_, static_cast<double>(n), realConstant_)
                                 : comparisonResult(op_, n, numberConstant_);
        return true;
    }

private:
    int32_t slot_ = -1;
    const Frame* frame_ = nullptr;
    char op_ = 0;
    bool constantIsReal_ = false;
    int32_t numberConstant_ = 0;
    double realConstant_ = 0.0;
};

}  // namespace movalt::operators
