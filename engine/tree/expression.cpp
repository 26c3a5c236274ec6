#include "engine/tree/expression.h"

#include <algorithm>
#include <ostream>

#include "engine/debugger/debug_state.h"
#include "engine/debugger/statement_hook.h"
#include "engine/tree/value_assignment.h"
#include "engine/values/cnil.h"

using movalt::values::makeValue;
using movalt::values::ValueRef;

int32_t Expression::Debug = 0;

Expression* Expression::Add(Expression* child)
{
    if (evaluation_ == Evaluation::Read) evaluation_ = Evaluation::General;
    children_.push_back(child);
    child->parent_ = this;
    height_ = std::max(height_, child->height_ + 1);
    return this;
}

void Expression::Adopt(Expression* part)
{
    if (!part) return;
    part->parent_ = this;
    height_ = std::max(height_, part->height_ + 1);
}

void Expression::Calculate()
{
    flags = 0;
    markPosition();
    for (Expression* child : children_) {
        if (Debug) [[unlikely]] {
            calculateWhileDebugging(child);
            if (child->flags) {
                flags = child->flags;
                break;
            }
            // An abort requested between two children ends the evaluation as a failure, so that no
            // node works on children that were not evaluated.
            if (movalt::debugger::needsAttention() && movalt::debugger::attend()) {
                flags = RunTimeError;
                break;
            }
        } else if (!calculateChild(child)) {
            break;
        }
    }
    if (flags == 0)
        Calc();
    else if (parent_)
        parent_->flags |= flags;
}

void Expression::calculateWhileDebugging(Expression* child)
{
    // In the step-over state a function's body runs without stops.
    if (Debug == 4 && kind_ == FunctionKind) {
        Debug = 0;
        child->Expression::Calculate();
        Debug = 4;
    } else {
        child->Expression::Calculate();
    }
    DebugStatementHook(&Debug, child);
}

void Expression::putNil(ValueRef<CType>& slot)
{
    // A local of a recursive activation reads as Nil until it is assigned.
    slot = makeValue<CNil>();
}

void Expression::Calc()
{
    markPosition();
    ValueRef<CType>& own = valueRef();
    if (!own) own = makeValue<CNil>();
}

int32_t Expression::GetVarId() const noexcept
{
    const CType* v = value();
    if ((flags & RunTimeError) || !v) return 0;
    return v->TypeCode();
}

void Expression::placeInFrame(const movalt::tree::Frame* frame, int32_t index)
{
    const movalt::tree::SlotRef slot(frame, index);
    *slot = std::move(own_.value());
    slot_ = slot;
}

void Expression::Link() {}

void Expression::Recursion(const std::function<void(Expression&)>& visit, bool preorder)
{
    if (preorder) {
        visit(*this);
        for (auto child = children_.rbegin(); child != children_.rend(); ++child) (*child)->Recursion(visit, true);
    } else {
        for (Expression* child : children_) child->Recursion(visit, false);
        visit(*this);
    }
}

Expression* Expression::LocateError(int32_t mask)
{
    if (!(flags & mask)) return nullptr;
    for (Expression* child : children_)
        if (child->flags & mask) return child->LocateError(mask);
    return this;
}

XFunction* Expression::GetFunction()
{
    return parent_ ? parent_->GetFunction() : nullptr;
}

XBlock* Expression::GetBlock()
{
    return parent_ ? parent_->GetBlock() : nullptr;
}

void Expression::print(std::ostream& os) const
{
    printValue(os);
}

void Expression::printValue(std::ostream& os) const
{
    const CType* v = value();
    if ((flags & RunTimeError) || !v)
        os << "ERROR";
    else
        v->print(os);
}

int32_t Expression::Depth() const
{
    return parent_ ? parent_->Depth() + 1 : 0;
}

void Expression::Space(std::ostream& os) const
{
    const int32_t levels = Depth() - (parent_ ? 0 : 1);
    for (int32_t i = 0; i < levels; ++i) os << "  ";
}

bool Expression::precedence(const Expression& child) const
{
    return child.OpClass() < OpClass() || (child.OpClass() == OpClass() && child.OpRank() < OpRank());
}

void Expression::printx(std::ostream& os, const Expression* child) const
{
    if (!child) return;
    if (precedence(*child)) {
        os << '(';
        child->print(os);
        os << ')';
    } else {
        child->print(os);
    }
}

void Expression::takeValue(const CType* v)
{
    movalt::tree::assignValue(valueRef(), v);
}

void Expression::fail(const char* message)
{
    _RunTimeError(message);
    flags = RunTimeError;
}

int32_t Expression::evaluate(Expression* part)
{
    part->Calculate();
    return part->flags;
}
