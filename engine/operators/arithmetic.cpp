#include "engine/operators/arithmetic.h"
#include "engine/operators/arithmetic_rules.h"
#include "engine/operators/numeric_form.h"
#include "engine/operators/string_sum.h"

#include <ostream>
#include <string>

#include "engine/functions/call.h"
#include "engine/values/cbool.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "engine/variables/variable_node.h"
#include "platform/arithmetic.h"

using movalt::values::makeValue;
namespace arithmetic = movalt::platform;
using movalt::operators::integerResult;
using movalt::operators::NumericForm;
using movalt::operators::numericValue;
using movalt::operators::realResult;

namespace {

int32_t typeOf(const CType* v)
{
    return v ? v->TypeCode() : CType::NilCode;
}

bool isNumeric(int32_t type)
{
    return type == CType::NumberCode || type == CType::RealCode;
}



const char* operatorText(char op)
{
    switch (op) {
    case '}': return ">=";
    case '{': return "<=";
    case '~': return "!=";
    case '&': return " AND ";
    case '|': return " OR ";
    case 'i': return "->";
    default: return nullptr;
    }
}

}  // namespace

XAr1::XAr1(int32_t kind, char op, Expression* operand) : Expression(kind), op_(op)
{
    Add(operand);
}

XAr1::~XAr1() = default;

// Out of line: the paths that ask for the form stay small.
[[gnu::noinline]] const NumericForm* XAr1::resolveForm() const
{
    form_ = NumericForm::compile(*this);
    formResolved_ = true;
    return form_.get();
}

void XAr1::Calculate()
{
    // The value is kept when nothing else holds it and it is of the result's type, as Calc does; a
    // new value there is a copy of the operand (with its name), which is Calc's to make.
    XAr2::Numeric result;
    CType* own = value();
    if (!Debug && own && own->references() == 1 && XAr2::numericOperand(*this, result) &&
        movalt::operators::storeNumericInPlace(own, result)) {
        flags = 0;
        return;
    }
    calculateAs(*this);
}

void XAr1::Calc()
{
    markPosition();
    const CType* v = child(0)->value();
    const int32_t type = typeOf(v);
    if (type == CType::NilCode) {
        fail("Wrong type (NIL) for unary arithmetic operation");
        return;
    }
    movalt::values::ValueRef<CType>& own = valueRef();
    if (type == CType::NumberCode || type == CType::RealCode) {
        if (!own || own->TypeCode() != type || own->references() != 1) own = v->copy();
        if (type == CType::NumberCode) {
            const int32_t n = static_cast<const CLong*>(v)->value();
            static_cast<CLong&>(*own).setValue(op_ == '-' ? arithmetic::negInt32(n) : n);
        } else {
            const double r = static_cast<const CDouble*>(v)->value();
            static_cast<CDouble&>(*own).setValue(op_ == '-' ? -r : r);
        }
        return;
    }
    if (op_ != '-') {
        fail(("Wrong type for unary arithmetic operation: " + std::string(v->TypeName())).c_str());
        return;
    }
    own = v->copy();
    own->negate();
}

void XAr1::print(std::ostream& os) const
{
    os << op_;
    printx(os, child(0));
}

XAr2::XAr2(int32_t kind, char op, Expression* left, Expression* right)
    : Expression(kind), op_(op),
      addsToSum_(kind == BinaryKind && op == '+' && left && left->GetKind() == BinaryKind &&
                 static_cast<const XAr2*>(left)->op_ == '+')
{
    Add(left);
    Add(right);
}

XAr2::~XAr2() = default;

// Out of line: the paths that ask for the form stay small.
[[gnu::noinline]] const NumericForm* XAr2::resolveForm() const
{
    form_ = NumericForm::compile(*this);
    formResolved_ = true;
    if (!form_)
        for (int32_t i = 0; i < 2; ++i)
            if (callsFunction(*child(i))) callOperands_ |= static_cast<uint8_t>(1 << i);
    return form_.get();
}

bool XAr2::callsFunction(const Expression& node)
{
    if (node.GetKind() != CallKind) return false;
    const XFunction* callee = static_cast<const XCall&>(node).callee();
    return callee && callee->GetKind() == FunctionKind && !callee->isProcedure();
}

void XAr2::setBool(bool result)
{
    movalt::values::ValueRef<CType>& own = valueRef();
    if (own && own->TypeCode() == CType::BoolCode && own->references() == 1)
        static_cast<CBool&>(*own).setValue(result ? 1 : 0);
    else
        own = makeValue<CBool>(result ? 1 : 0);
}

void XAr2::setNumber(int32_t result)
{
    movalt::values::ValueRef<CType>& own = valueRef();
    if (own && own->TypeCode() == CType::NumberCode && own->references() == 1)
        static_cast<CLong&>(*own).setValue(result);
    else
        own = makeValue<CLong>(result);
}

void XAr2::setReal(double result)
{
    movalt::values::ValueRef<CType>& own = valueRef();
    if (own && own->TypeCode() == CType::RealCode && own->references() == 1)
        static_cast<CDouble&>(*own).setValue(result);
    else
        own = makeValue<CDouble>(result);
}

const NumericForm* XAr2::formOf(const Expression& node)
{
    switch (node.GetKind()) {
    case BinaryKind: return static_cast<const XAr2&>(node).numericForm();
    case UnaryKind: return static_cast<const XAr1&>(node).numericForm();
    case AccessKind: return static_cast<const XVariable&>(node).numericForm();
    default: return nullptr;
    }
}

bool XAr2::numericOperand(const Expression& node, Numeric& result)
{
    const int32_t kind = node.GetKind();
    if (kind != BinaryKind && kind != UnaryKind && kind != AccessKind)
        return movalt::operators::numericOf(node.valueWithoutEvaluation(), result);
    const NumericForm* form = formOf(node);
    return form && form->evaluate(*node.valueSlot().frame(), result);
}

void XAr2::Calculate()
{
    // Arithmetic over constants, variables and elements is computed in one go, without the operand
    // nodes' evaluation: they can neither fail nor change anything, and nothing but this node's
    // parent reads their values. A longer sum is evaluated as one (see sumStrings). Any other case,
    // and every evaluation while debugging, takes the general path, which also reports the type
    // errors.
    if (!Debug) {
        Numeric result;
        const NumericForm* form = numericForm();
        if (form && form->evaluate(*valueSlot().frame(), result)) {
            keepNumeric(result);
            return;
        }
        if (addsToSum_) {
            sumStrings();
            return;
        }
        if (callOperands_) {
            if (calculateWithCall(result)) keepNumeric(result);
            return;
        }
    }
    calculateAs(*this);
}

void XAr2::keepNumeric(const Numeric& result)
{
    // Mostly into the value of the result's type that the node holds alone, as setNumber and setReal
    // would; without their call.
    CType* own = value();
    if (own && own->references() == 1 && movalt::operators::storeNumericInPlace(own, result)) {
        flags = 0;
        return;
    }
    storeNumeric(result);
}

bool XAr2::calculateWithCall(Numeric& result)
{
    // The number of an operand is kept while those after it are evaluated, which only the calls
    // that pass numbers leave unchanged: once none may, the general path evaluates the node.
    if (!callOperands_) [[unlikely]] {
        calculateAs(*this);
        return false;
    }
    // The steps of calculateChildren, a call's evaluation giving its number.
    flags = 0;
    markPosition();
    Numeric operands[2];
#pragma GCC unroll 2
    for (int32_t i = 0; i < 2; ++i) {
        Expression* operand = child(i);
        bool numeric;
        bool evaluated;
        if (callOperands_ >> i & 1) {
            auto* call = static_cast<XCall*>(operand);
            numeric = call->calculateNumber(operands[i]);
            // A call that will never pass numbers is evaluated as any other operand from now on.
            if (!numeric && call->neverPassesNumbers()) callOperands_ &= static_cast<uint8_t>(~(1 << i));
            evaluated = childDone(operand->flags);
        } else {
            evaluated = calculateChild(operand);
            numeric = movalt::operators::numericOf(operand->value(), operands[i]);
        }
        if (!evaluated) {
            if (Expression* above = parent()) above->flags |= flags;
            return false;
        }
        if (!numeric) [[unlikely]] {
            // The general evaluation reads the operands' values, which a call that gave its number
            // left unset.
            if (i == 1 && (callOperands_ & 1)) static_cast<XCall*>(child(0))->keepNumber(operands[0]);
            calculateAfter(i);
            return false;
        }
    }
    result = movalt::operators::arithmeticResult(op_, operands[0], operands[1]);
    return true;
}

void XAr2::calculateAfter(int32_t evaluated)
{
    for (int32_t i = evaluated + 1; i < 2; ++i)
        if (!calculateChild(child(i))) {
            if (Expression* above = parent()) above->flags |= flags;
            return;
        }
    Calc();
}

void XAr2::Calc()
{
    markPosition();
    const CType* a = child(0)->value();
    const CType* b = child(1)->value();
    const int32_t ta = typeOf(a);
    const int32_t tb = typeOf(b);
    if (ta == CType::NumberCode && tb == CType::NumberCode) {
        setNumber(integerResult(op_, static_cast<const CLong*>(a)->value(), static_cast<const CLong*>(b)->value()));
        return;
    }
    if (ta == CType::NilCode || tb == CType::NilCode) {
        fail("Wrong types (NIL) for binary arithmetic operation!");
        return;
    }
    if (isNumeric(ta) && isNumeric(tb)) {
        setReal(realResult(op_, numericValue(*a, ta), numericValue(*b, tb)));
        return;
    }
    if (ta == CType::StringCode && tb == CType::StringCode && op_ == '+') {
        AddString(*a, *b);
        return;
    }
    if (!calcContainers(*a, *b)) fail("Wrong types for binary arithmetic operation!");
}

void XAr2::print(std::ostream& os) const
{
    printx(os, child(0));
    if (const char* text = operatorText(op_))
        os << text;
    else
        os << op_;
    printx(os, child(1));
}
