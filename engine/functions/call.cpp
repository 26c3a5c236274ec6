#include "engine/functions/call.h"

#include <algorithm>
#include <ostream>

#include "engine/functions/native_function.h"
#include "engine/functions/stack_guard.h"
#include "engine/tree/value_assignment.h"
#include "engine/tree/value_save_stack.h"
#include "engine/variables/variable_node.h"

using movalt::values::ValueRef;

void XCall::Calculate()
{
    calculateAs(*this);
}

void XCall::Calc()
{
    perform();
}

void XCall::perform()
{
    markPosition();
    XFunction* const function = callee_;
    // This call is where the activation of its own function now waits (a recursive call of that
    // function finds it there).
    XFunction* const caller = owner();
    XCall* const callersWait = caller ? caller->suspendedAt : nullptr;
    if (caller) caller->suspendedAt = this;

    const bool recursive = function->active;
    const Suspension* waiting =
        recursive && function->suspendedAt ? &function->suspendedAt->suspension() : nullptr;
    const size_t saving = recursive ? function->ownValues().size() + function->localValues().size() +
                                          (waiting ? waiting->liveValues.size() : 0)
                                    : 0;
    // A call that would not fit fails before anything is bound or saved.
    if (!movalt::functions::callStackHasRoom() || !PtrStack::values().hasRoom(saving)) {
        if (caller) caller->suspendedAt = callersWait;
        fail("Recursion stack overflow!");
        return;
    }
    Expression* const callersParent = function->parent();
    XCall* const innerWait = function->suspendedAt;
    std::vector<bool> byReference;
    if (recursive) {
        save(function->ownValues());
        bind(byReference);
        save(function->localValues());
        if (waiting) save(waiting->liveValues);
        function->suspendedAt = nullptr;
    } else {
        bind(byReference);
    }
    function->setParent(this);
    function->active = true;

    function->Calculate();
    // Taken now: restoring a recursive call clears the flags of the nodes that were running, this
    // one among them when the function calls itself here.
    const int32_t outcome = function->flags;

    if (recursive) {
        function->suspendedAt = innerWait;
        if (waiting) {
            restore(waiting->liveValues);
            // The waiting activation goes on from where it was: the inner one's flags are not its.
            for (Expression* node : waiting->runningNodes) node->flags = 0;
        }
        restore(function->localValues());
        unbind(byReference);
        takeResult();
        restore(function->ownValues());
    } else {
        unbind(byReference);
        takeResult();
    }
    function->setParent(callersParent);
    function->active = recursive;
    if (caller) caller->suspendedAt = callersWait;
    if (outcome) flags = outcome;
    flags &= ~ReturnFlag;
}

XFunction* XCall::owner()
{
    if (!ownerKnown_) {
        owner_ = parent() ? parent()->GetFunction() : nullptr;
        ownerKnown_ = true;
    }
    return owner_;
}

const XCall::Suspension& XCall::suspension()
{
    if (suspensionKnown_) return suspension_;
    XFunction* function = owner();
    Expression* node = this;
    suspension_.runningNodes.push_back(this);
    while (node != function && node->parent()) {
        Expression* parent = node->parent();
        suspension_.runningNodes.push_back(parent);
        const auto& siblings = parent->children();
        const auto at = std::find(siblings.begin(), siblings.end(), node);
        // A block does not use its statements' values; an expression uses the operands it evaluated
        // before this one (all of them when this one is a part evaluated after its children).
        if (parent->GetKind() != BlockKind && parent->GetKind() != FunctionKind)
            for (auto sibling = siblings.begin(); sibling != at; ++sibling) (*sibling)->collectSavedValues(suspension_.liveValues);
        node = parent;
    }
    suspensionKnown_ = true;
    return suspension_;
}

void XCall::save(const std::vector<SavedValue>& values)
{
    PtrStack& stack = PtrStack::values();
    for (const SavedValue& saved : values) stack.push(std::move(*saved.slot));
}

void XCall::restore(const std::vector<SavedValue>& values)
{
    // The inner activation left its flags on the nodes: the outer one goes on from where it was.
    PtrStack& stack = PtrStack::values();
    for (auto saved = values.rbegin(); saved != values.rend(); ++saved) {
        *saved->slot = stack.pop();
        if (saved->node) saved->node->flags = 0;
    }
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
    if (callee_->GetKind() == NativeKind)
        if (auto handedOver = static_cast<XUserFunction*>(callee_)->takeHandedOverResult()) {
            value_ = std::move(handedOver);
            return;
        }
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
