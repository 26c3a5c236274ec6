#pragma once

#include <cstdint>
#include <limits>

#include "engine/operators/comparison.h"

// A local, or arithmetic or an element read, compared with a constant Number or Real (x < 0,
// n <> 1, x * 0.5 > 2, g[i][j] > 0.5), the commonest conditions of IFs and loops: the local
// read straight from its slot, the expression computed by its form, without the comparison's form
// in between. The result is the one ConditionTest gives; like that test, this one gives up, having
// changed nothing, for a value that is neither a Number nor a Real, and is not for the debugger.
namespace movalt::operators {

class ConstantComparison {
public:
    // False unless test is a compiled test of such a comparison. The comparison's form keeps an
    // element that it reads inline (a[i], a and i locals), and an expression that it computes on
    // Numbers alone: it reaches them in fewer steps.
    bool compile(const ConditionTest& test)
    {
        const ComparisonForm* comparison = test.comparison;
        if (!comparison || comparison->right().shape != NumericOperand::Shape::Constant) return false;
        const NumericOperand& left = comparison->left();
        if (left.shape == NumericOperand::Shape::Local)
            slot_ = left.index;
        else if (left.shape == NumericOperand::Shape::Form && !left.readsLocalElement() &&
                 !(left.hasNumberPath() && comparison->right().hasNumberPath()))
            form_ = left.form.get();
        else
            return false;
        frame_ = test.frame;
        op_ = comparison->op();
        takeConstant(comparison->right().constant);
        return true;
    }
    // A comparison of the local in slot, read in frame, with a constant that takeConstant gives
    // later (a bound that a loop's passes keep, see KeptBound).
    void compareLocal(int32_t slot, char op, const Frame* frame) noexcept
    {
        slot_ = slot;
        op_ = op;
        frame_ = frame;
    }
    // The constant compared with, from now on.
    void takeConstant(const Numeric& constant)
    {
        constantIsReal_ = constant.real;
        if (!constant.real) findNumbersTrue(constant.number);
        realConstant_ = constant.asDouble();
    }
    // Whether the compared operand is a local (test), else an expression (testForm).
    bool comparesLocal() const noexcept { return slot_ >= 0; }

    // As ConditionTest::test, for a local.
    bool test(bool& result) const
    {
        const CType* v = (*frame_)[slot_].get();
        if (!v) return false;
        if (v->TypeCode() == CType::RealCode) {
            result = comparisonResult(op_, static_cast<const CDouble*>(v)->value(), realConstant_);
            return true;
        }
        if (v->TypeCode() != CType::NumberCode) return false;
        result = compareNumber(static_cast<const CLong*>(v)->value());
        return true;
    }
    // As ConditionTest::test, for an expression, which the form computes with Numbers and Reals.
    bool testForm(bool& result) const
    {
        Numeric n;
        if (!form_->evaluateAny(*frame_, n)) return false;
        result = n.real ? comparisonResult(op_, n.value, realConstant_) : compareNumber(n.number);
        return true;
    }

private:
    bool compareNumber(int32_t n) const
    {
        // A Number against a Real compares as two Reals, as the comparison's form compares them. A
        // Number constant makes the comparison a test of one range, without a choice of operator.
        if (constantIsReal_) return comparisonResult(op_, static_cast<double>(n), realConstant_);
        return (static_cast<uint32_t>(n) - low_ <= span_) != outside_;
    }
    // The range of Numbers n for which n op c holds (outside_: for which it does not), as its lowest
    // Number and its size less one, which unsigned arithmetic then tests in one comparison.
    void findNumbersTrue(int32_t c)
    {
        constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
        constexpr int32_t highest = std::numeric_limits<int32_t>::max();
        // No Number is below the lowest or above the highest: the comparison holds outside all of them.
        outside_ = op_ == '~' || (op_ == '<' && c == lowest) || (op_ == '>' && c == highest);
        int32_t low = c;
        int32_t high = c;
        if (outside_ && op_ != '~') {
            low = lowest;
            high = highest;
        } else if (op_ == '<' || op_ == '{') {
            low = lowest;
            high = op_ == '<' ? c - 1 : c;
        } else if (op_ == '>' || op_ == '}') {
            low = op_ == '>' ? c + 1 : c;
            high = highest;
        }
        low_ = static_cast<uint32_t>(low);
        span_ = static_cast<uint32_t>(high) - static_cast<uint32_t>(low);
    }

    // The local's slot (else -1), or the expression's form, and the frame either is read in.
    int32_t slot_ = -1;
    const NumericForm* form_ = nullptr;
    const Frame* frame_ = nullptr;
    char op_ = 0;
    bool constantIsReal_ = false;
    bool outside_ = false;
    uint32_t low_ = 0;
    uint32_t span_ = 0;
    double realConstant_ = 0.0;
};

}  // namespace movalt::operators
