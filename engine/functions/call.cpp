#include "engine/functions/call.h"

#include <ostream>

#include "engine/functions/stack_guard.h"
#include "engine/tree/value_assignment.h"
#include "engine/tree/value_save_stack.h"
#include "engine/variables/variable_node.h"

using movalt::values::ValueRef;

void XCall::Calc()
{
    perform();
}

void XCall::perform()
{
    markPosition();
    XFunction* const function = callee_;
    const bool recursive = function->active;
    const XFunction::Frame* frame = recursive ? &function->frame() : nullptr;
    // A call that would not fit fails before anything is bound or saved.
    if (!movalt::functions::callStackHasRoom() || (frame && !PtrStack::values().hasRoom(frame->size()))) {
        fail("Recursion stack overflow!");
        return;
    }
    Expression* const callersParent = function->parent();
    std::vector<bool> byReference;
    PtrStack& saved = PtrStack::values();
    if (frame) {
        for (ValueRef<CType>* slot : frame->own) saved.push(std::move(*slot));
        bind(byReference);
        for (ValueRef<CType>* slot : frame->body) saved.push(std::move(*slot));
    } else {
        bind(byReference);
    }
    function->setParent(this);
    function->active = true;

    function->Calculate();
    if (function->flags) flags = function->flags;

    if (frame) {
        for (auto slot = frame->body.rbegin(); slot != frame->body.rend(); ++slot) **slot = saved.pop();
        unbind(byReference);
        takeResult();
        for (auto slot = frame->own.rbegin(); slot != frame->own.rend(); ++slot) **slot = saved.pop();
    } else {
        unbind(byReference);
        takeResult();
    }
    function->setParent(callersParent);
    function->active = recursive;
    flags &= ~ReturnFlag;
}

void XCall::bind(std::vector<bool>& byReference)
{
    const int32_t pairs = std::min(count(), callee_->parameterCount());
    for (int32_t i = 0; i < pairs; ++i) {
        Expression* argument = child(i);
        CType* v = argument->value();
        ValueRef<CType>& parameter = callee_->parameter(i)->value;
        const int32_t mark = argument->ByRef(-1);
        if ((mark != 0 || (v && v->alwaysShared())) && mark >= 0) {
            argument->ByRef(1);
            parameter = ValueRef<CType>(v);
            if (byReference.empty()) byReference.resize(static_cast<size_t>(pairs));
            byReference[static_cast<size_t>(i)] = true;
        } else {
            movalt::tree::assignValue(parameter, v);
        }
    }
}

void XCall::unbind(const std::vector<bool>& byReference)
{
    for (size_t i = 0; i < byReference.size(); ++i) {
        if (!byReference[i]) continue;
        ValueRef<CType>& parameter = callee_->parameter(static_cast<int32_t>(i))->value;
        Expression* argument = child(static_cast<int32_t>(i));
        // A variable passed by reference takes what the function left in the parameter; an element
        // stays its container's.
        if (argument->GetKind() == VariableKind && argument->ByRef(-1) == 1 && parameter) {
            auto* variable = static_cast<XVariable*>(argument);
            variable->slot() = parameter;
            argument->valueRef() = parameter;
        }
        parameter = nullptr;
    }
}

void XCall::takeResult()
{
    CType* result = callee_->value();
    if (result && result->TypeCode() == CType::ControllerCode) {
        value_ = std::move(callee_->valueRef());
        return;
    }
    takeValue(result);
}

void XCall::Link()
{
    if (!callee_) return;
    if (!callee_->IsDefined()) {
        callee_->mark(Undefined, *this);
        return;
    }
    if (count() > callee_->parameterCount()) {
        markPosition();
        callee_->mark(TooManyArguments, *this);
    }
}

Expression* XCall::LocateError(int32_t mask)
{
    Expression* found = Expression::LocateError(mask);
    if (found != this || !callee_) return found;
    Expression* inCallee = callee_->LocateError(mask);
    return inCallee ? inCallee : this;
}

void XCall::printArguments(std::ostream& os) const
{
    os << '(';
    for (int32_t i = 0; i < count(); ++i) {
        if (i > 0) os << ',';
        if (const_cast<Expression*>(child(i))->ByRef(-1) > 0) os << '*';
        child(i)->print(os);
    }
    os << ')';
}

void XCall::print(std::ostream& os) const
{
    if (callee_) os << callee_->name();
    printArguments(os);
}
