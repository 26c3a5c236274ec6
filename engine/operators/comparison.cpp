#include "engine/operators/comparison.h"

#include <cstring>
#include <string>

#include "engine/operators/arithmetic_rules.h"
#include "engine/values/cbool.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"

using movalt::operators::comparisonResult;

namespace {

bool comparableForEquality(int32_t type)
{
    return type == CType::StringCode || type == CType::FVectorCode || type == CType::IVectorCode ||
           type == CType::ArrayCode || type == CType::BoolCode || type == CType::ControllerCode;
}

// What CType::compare answers for two Strings, without its virtual calls: the test of a TypeOf or
// of a key against a constant runs in many loops.
bool sameBytes(const CString& a, const CString& b)
{
    const int32_t size = a.size();
    if (size != b.size()) return false;
    const auto* x = static_cast<const unsigned char*>(a.data());
    const auto* y = static_cast<const unsigned char*>(b.data());
    // Type names and keys are short: a loop costs less than the call of the library's comparison.
    if (size <= 16) {
        for (int32_t i = 0; i < size; ++i)
            if (x[i] != y[i]) return false;
        return true;
    }
    return std::memcmp(x, y, static_cast<size_t>(size)) == 0;
}

}  // namespace

XComparison::XComparison(char op, Expression* left, Expression* right) : XAr2(ComparisonKind, op, left, right) {}

XComparison::~XComparison() = default;

const movalt::operators::ComparisonForm* XComparison::resolveForm() const
{
    form_ = movalt::operators::ComparisonForm::compile(op(), *child(0), *child(1), valueSlot().frame());
    formResolved_ = true;
    return form_.get();
}

void XComparison::Calculate()
{
    // Operands that are constants, variables, elements or arithmetic over them are had without
    // evaluating their nodes (see XAr2::Calculate).
    bool result;
    if (numericTest(result)) {
        flags = 0;
        setBool(result);
        return;
    }
    calculateAs(*this);
}

void XComparison::Calc()
{
    markPosition();
    const CType* a = child(0)->value();
    const CType* b = child(1)->value();
    const int32_t ta = a ? a->TypeCode() : CType::NilCode;
    const int32_t tb = b ? b->TypeCode() : CType::NilCode;
    if (ta == CType::NumberCode && tb == CType::NumberCode) {
        setBool(comparisonResult(op(), static_cast<const CLong*>(a)->value(), static_cast<const CLong*>(b)->value()));
        return;
    }
    if (ta == CType::StringCode && tb == CType::StringCode && (op() == '=' || op() == '~')) {
        setBool(sameBytes(static_cast<const CString&>(*a), static_cast<const CString&>(*b)) == (op() == '='));
        return;
    }
    if (ta == CType::NilCode || tb == CType::NilCode) {
        fail("Wrong types (NIL) for binary arithmetic operation!");
        return;
    }
    const bool numeric = (ta == CType::NumberCode || ta == CType::RealCode) &&
                         (tb == CType::NumberCode || tb == CType::RealCode);
    if (numeric) {
        using movalt::operators::numericValue;
        setBool(comparisonResult(op(), numericValue(*a, ta), numericValue(*b, tb)));
    } else if (op() == '=' && ta == tb && comparableForEquality(ta)) {
        setBool(a->compare(*b) == 0);
    } else if (op() == '~' && ta == CType::StringCode && tb == CType::StringCode) {
        setBool(a->compare(*b) != 0);
    } else {
        fail("Comparaison Error - ");
    }
}

void XBool1::Calculate()
{
    bool result;
    if (movalt::operators::numericCondition(*this, result)) {
        flags = 0;
        setResult(result);
        return;
    }
    calculateAs(*this);
}

void XBool1::Calc()
{
    markPosition();
    const CType* v = child(0)->value();
    if (!v || v->TypeCode() != CType::BoolCode) {
        fail(("Wrong type for boolean operation: " + std::string(v ? v->TypeName() : "Nil")).c_str());
        return;
    }
    setResult(static_cast<const CBool*>(v)->value() == 0);
}

void XBool1::setResult(bool result)
{
    movalt::values::ValueRef<CType>& own = valueRef();
    if (own && own->TypeCode() == CType::BoolCode && own->references() == 1)
        static_cast<CBool&>(*own).setValue(result ? 1 : 0);
    else
        own = movalt::values::makeValue<CBool>(result ? 1 : 0);
}

void XBool2::Calculate()
{
    bool result;
    if (movalt::operators::numericCondition(*this, result)) {
        flags = 0;
        setBool(result);
        return;
    }
    calculateAs(*this);
}

void XBool2::Calc()
{
    markPosition();
    const CType* a = child(0)->value();
    const CType* b = child(1)->value();
    if (!a || !b || a->TypeCode() != CType::BoolCode || b->TypeCode() != CType::BoolCode) {
        fail("Wrong types for boolean operations!");
        return;
    }
    const bool left = static_cast<const CBool*>(a)->value() != 0;
    const bool right = static_cast<const CBool*>(b)->value() != 0;
    setBool(op() == '&' ? left && right : left || right);
}

namespace {

// The form that a NOT, AND or OR node keeps; null for any other node.
const movalt::operators::ConditionForm* conditionFormOf(const Expression& condition)
{
    switch (condition.GetKind()) {
    case Expression::NotKind: return static_cast<const XBool1&>(condition).conditionForm();
    case Expression::LogicalKind: return static_cast<const XBool2&>(condition).conditionForm();
    default: return nullptr;
    }
}

}  // namespace

bool movalt::operators::numericLogic(const Expression& condition, bool& result)
{
    if (Expression::Debug) return false;
    const ConditionForm* form = conditionFormOf(condition);
    return form && form->test(result);
}

std::unique_ptr<movalt::operators::ConditionForm> movalt::operators::ConditionForm::compile(const Expression& condition)
{
    auto form = std::make_unique<ConditionForm>();
    switch (condition.GetKind()) {
    case Expression::NotKind: form->op_ = '!'; break;
    case Expression::LogicalKind: form->op_ = static_cast<const XBool2&>(condition).op(); break;
    default: return nullptr;
    }
    if (!form->left_.compile(*condition.child(0))) return nullptr;
    if (form->op_ != '!' && !form->right_.compile(*condition.child(1))) return nullptr;
    return form;
}

bool movalt::operators::ConditionTest::compile(const Expression& node)
{
    if (node.GetKind() != Expression::ComparisonKind) {
        condition = conditionFormOf(node);
        return condition != nullptr;
    }
    const auto& comparisonNode = static_cast<const XComparison&>(node);
    comparison = comparisonNode.comparisonForm();
    frame = comparisonNode.valueSlot().frame();
    if (!comparison) return false;
    using Shape = NumericOperand::Shape;
    if (comparison->left().shape == Shape::Local && comparison->right().shape == Shape::Local) {
        leftSlot = comparison->left().index;
        rightSlot = comparison->right().index;
        op = comparison->op();
    }
    return true;
}
