#include "engine/operators/control_flow.h"

#include <ostream>
#include <string>

#include "engine/operators/comparison.h"
#include "engine/values/cbool.h"
#include "engine/values/clong.h"
#include "engine/variables/symbols.h"
#include "platform/arithmetic.h"

namespace {

bool isTrue(const CType& condition)
{
    return static_cast<const CBool&>(condition).value() != 0;
}

std::string nonBoolCondition(const CType* condition)
{
    return std::string("Wrong type for condition: ") + (condition ? condition->TypeName() : "Nil");
}

}  // namespace

XConditional::XConditional(Expression* condition, Expression* thenPart, Expression* elsePart)
    : Expression(ConditionalKind), then_(thenPart), else_(elsePart)
{
    Add(condition);
    Adopt(then_);
    Adopt(else_);
}

void XConditional::Calculate()
{
    // Numeric comparisons give their result without a Bool being made (see XComparison::numericTest).
    Expression* condition = child(0);
    bool result;
    if (movalt::operators::numericCondition(*condition, result)) {
        flags = 0;
        condition->flags = 0;
        markPosition();
        if (movalt::debugger::needsAttention() && movalt::debugger::attend()) [[unlikely]] {
            flags = RunTimeError;
            if (parent()) parent()->flags |= flags;
            return;
        }
        if (value_ && value_->TypeCode() == CType::BoolCode)
            static_cast<CBool&>(*value_).setValue(result ? 1 : 0);
        else
            value_ = movalt::values::makeValue<CBool>(result ? 1 : 0);
        choose(result);
        return;
    }
    calculateAs(*this);
}

void XConditional::Calc()
{
    markPosition();
    const CType* condition = child(0)->value();
    if (!condition || condition->TypeCode() != CType::BoolCode) {
        // The condition is named so that the failure does not pass unnoticed.
        fail(nonBoolCondition(condition).c_str());
        return;
    }
    takeValue(condition);
    choose(isTrue(*condition));
}

void XConditional::choose(bool condition)
{
    Expression* part = condition ? then_ : else_;
    if (part && evaluate(part)) flags = part->flags;
}

void XConditional::Recursion(const std::function<void(Expression&)>& visit, bool preorder)
{
    if (preorder) {
        if (else_) else_->Recursion(visit, true);
        if (then_) then_->Recursion(visit, true);
        Expression::Recursion(visit, true);
    } else {
        Expression::Recursion(visit, false);
        if (then_) then_->Recursion(visit, false);
        if (else_) else_->Recursion(visit, false);
    }
}

void XConditional::print(std::ostream& os) const
{
    const auto printPart = [&os](const Expression* part) {
        if (!part->OwnIndent()) part->Space(os);
        part->print(os);
        os << ";\r\n";
    };
    Space(os);
    os << "IF ";
    child(0)->print(os);
    os << " THEN\r\n";
    if (then_) printPart(then_);
    if (else_) {
        Space(os);
        os << "ELSE\r\n";
        printPart(else_);
    }
    Space(os);
    os << "END";
}

XWhile::XWhile(Expression* condition, Expression* body, Expression* step, const Var* counter)
    : Expression(WhileKind), condition_(condition), body_(body), step_(step), counter_(counter)
{
    Adopt(condition_);
    Adopt(body_);
    Adopt(step_);
    // The counted loop's step is counter := counter + increment, with the increment a Number.
    if (counter_) increment_ = static_cast<const CLong*>(step_->child(0)->child(1)->value())->value();
}

void XWhile::Calculate()
{
    flags = 0;
    Calc();
}

void XWhile::Calc()
{
    markPosition();
    if (!condition_) {
        failSilently();
        return;
    }
    for (;;) {
        bool going = false;
        if (!testCondition(going) || !going) return;
        if (body_ && (evaluate(body_) & RunTimeError)) {
            failSilently();
            return;
        }
        // The body's flags arrive here through the parent link.
        if (flags & ExitFlag) {
            flags = 0;
            return;
        }
        if (flags & ReturnFlag) return;
        if (step_ && !stepCounter() && (evaluate(step_) & RunTimeError)) {
            failSilently();
            return;
        }
    }
}

bool XWhile::testCondition(bool& result)
{
    if (testCounter(result)) return true;
    condition_->Calculate();
    const CType* condition = condition_->value();
    if ((condition_->flags & RunTimeError) || !condition) {
        failSilently();
        return false;
    }
    flags = 0;
    takeValue(condition);
    if (condition->TypeCode() != CType::BoolCode) {
        markPosition();
        fail(nonBoolCondition(condition).c_str());
        return false;
    }
    result = isTrue(*condition);
    return true;
}

bool XWhile::testCounter(bool& result)
{
    if (!counter_ || Debug) return false;
    Expression* end = condition_->child(1);
    const CType* counter = counter_->value.get();
    // Only an end that a read or a constant gives: evaluating it can neither fail nor change anything.
    if (!counter || counter->TypeCode() != CType::NumberCode || end->count() != 0 ||
        (end->GetKind() != ImmediateKind && end->GetKind() != VariableKind))
        return false;
    if (!calculateChild(end)) {
        // An abort was requested.
        result = false;
        return true;
    }
    const CType* last = end->value();
    if (!last || last->TypeCode() != CType::NumberCode) return false;
    flags = 0;
    result = static_cast<const CLong*>(counter)->value() <= static_cast<const CLong*>(last)->value();
    if (value_ && value_->TypeCode() == CType::BoolCode && value_->references() == 1)
        static_cast<CBool&>(*value_).setValue(result ? 1 : 0);
    else
        value_ = movalt::values::makeValue<CBool>(result ? 1 : 0);
    return true;
}

bool XWhile::stepCounter()
{
    if (!counter_ || Debug) return false;
    CType* counter = counter_->value.get();
    if (!counter || counter->TypeCode() != CType::NumberCode) return false;
    auto& number = static_cast<CLong&>(*counter);
    number.setValue(movalt::platform::addInt32(number.value(), increment_));
    if (counter != namedValue_ || CType::nameGeneration() != namedGeneration_) {
        counter->SetVarName(counter_->name().c_str());
        namedValue_ = counter;
        namedGeneration_ = CType::nameGeneration();
    }
    return true;
}

void XWhile::Recursion(const std::function<void(Expression&)>& visit, bool preorder)
{
    if (preorder) {
        if (body_) body_->Recursion(visit, true);
        if (step_) step_->Recursion(visit, true);
        condition_->Recursion(visit, true);
        Expression::Recursion(visit, true);
    } else {
        Expression::Recursion(visit, false);
        condition_->Recursion(visit, false);
        if (step_) step_->Recursion(visit, false);
        if (body_) body_->Recursion(visit, false);
    }
}

void XWhile::print(std::ostream& os) const
{
    Space(os);
    if (counter_) {
        // The counted loop: counter <= end, stepped by counter := counter + increment.
        os << "FOR " << counter_->name() << " CYCLE TO ";
        condition_->child(1)->print(os);
        os << " STEP ";
        step_->child(0)->child(1)->print(os);
    } else {
        os << "WHILE ";
        condition_->print(os);
    }
    os << " DO\r\n";
    if (body_) {
        if (!body_->OwnIndent()) body_->Space(os);
        body_->print(os);
        os << ";\r\n";
    }
    Space(os);
    os << "END";
}

void XJump::Calc()
{
    markPosition();
    if (!value_) value_ = movalt::values::makeValue<CBool>(1);
    flags = flag_;
}

void XLoop::print(std::ostream& os) const
{
    os << "LOOP";
}

void XBreak::print(std::ostream& os) const
{
    os << "EXIT";
}
