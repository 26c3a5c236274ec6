#include "engine/functions/call.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "engine/functions/native_function.h"
#include "engine/functions/numeric_function.h"
#include "engine/functions/stack_guard.h"
#include "engine/operators/numeric_form.h"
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

inline void XCall::save(const movalt::functions::SavedFrame& frame)
{
    PtrStack& stack = PtrStack::values();
    for (const SavedValue& value : frame.values) stack.push(std::move(*value.slot));
}

inline void XCall::restore(const movalt::functions::SavedFrame& frame, size_t first, size_t end)
{
    // The inner activation left its flags on the nodes: the outer one goes on from where it was.
    PtrStack& stack = PtrStack::values();
    for (size_t i = end; i-- > first;) {
        const SavedValue& value = frame.values[i];
        ValueRef<CType> left = std::exchange(*value.slot, stack.pop());
        if (value.node) value.node->flags = 0;
        if (movalt::functions::SpareValues* spares = frame.spares[i]) spares->keep(std::move(left));
    }
}

void XCall::perform()
{
    markPosition();
    XFunction* const function = callee_;
    // A numeric function computes on the machine stack, unless one of its calls runs already (its
    // form then left the computation to the nodes) or the debugger must see its nodes.
    if (!Debug && !function->active && function->GetKind() == FunctionKind && performNumeric()) return;
    // This call is where the activation of its own function now waits (a recursive call of that
    // function finds it there).
    XFunction* const caller = owner();
    XCall* const callersWait = caller ? caller->suspendedAt : nullptr;
    if (caller) caller->suspendedAt = this;

    const bool recursive = function->active;
    XCall* const innerWait = function->suspendedAt;
    const movalt::functions::SavedFrame* saved =
        recursive ? (innerWait ? &innerWait->suspension() : &function->frame()) : nullptr;
    // A call that would not fit fails before anything is bound or saved.
    if (!movalt::functions::callStackHasRoom() || (saved && !PtrStack::values().hasRoom(saved->values.size())))
        [[unlikely]] {
        if (caller) caller->suspendedAt = callersWait;
        fail("Recursion stack overflow!");
        return;
    }
    Expression* const callersParent = function->parent();
    ReferenceMarks byReference;
    if (saved) {
        save(*saved);
        function->suspendedAt = nullptr;
    }
    bind(byReference);
    function->setParent(this);
    function->active = true;

    function->Calculate();
    // Taken now: restoring a recursive call clears the flags of the nodes that were running, this
    // one among them when the function calls itself here.
    const int32_t outcome = function->flags;

    if (saved) {
        function->suspendedAt = innerWait;
        // The waiting activation goes on from where it was: the inner one's flags are not its.
        restore(*saved, saved->ownCount, saved->values.size());
        for (Expression* node : saved->runningNodes) node->flags = 0;
        // Before the parameters and the result are the waiting activation's again.
        unbind(byReference);
        takeResult();
        restore(*saved, 0, saved->ownCount);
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

bool XCall::performNumeric()
{
    using movalt::functions::NumericFunction;
    const NumericFunction* form = NumericFunction::of(*callee_);
    if (!form || count() != form->parameterCount()) return false;
    NumericFunction::Numeric arguments[NumericFunction::mostParameters];
    for (int32_t i = 0; i < count(); ++i) {
        Expression* argument = child(i);
        if (argument->ByRef(-1) != 0 || !movalt::operators::numericOf(argument->value(), arguments[i])) return false;
    }
    NumericFunction::Numeric result;
    if (!form->call(arguments, result)) return false;
    // The parameters keep the arguments, as after any call: a later call with fewer arguments
    // finds them there.
    for (int32_t i = 0; i < count(); ++i) movalt::tree::assignValue(callee_->parameter(i)->value, child(i)->value());
    // The result lands as the callee's would (see takeResult): into the value of its type.
    movalt::operators::storeNumeric(value_, result);
    flags = 0;
    return true;
}

XFunction* XCall::owner()
{
    if (!ownerKnown_) {
        owner_ = parent() ? parent()->GetFunction() : nullptr;
        ownerKnown_ = true;
    }
    return owner_;
}

const movalt::functions::SavedFrame& XCall::findSuspension()
{
    XFunction* function = owner();
    suspension_ = function->frame();
    std::vector<SavedValue> live;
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
            for (auto sibling = siblings.begin(); sibling != at; ++sibling) (*sibling)->collectSavedValues(live);
        node = parent;
    }
    for (const SavedValue& value : live) {
        const int32_t kind = value.node ? value.node->GetKind() : -1;
        suspension_.values.push_back(value);
        // The results of calls keep spares; other nodes make their values themselves.
        suspension_.spares.push_back(kind == CallKind || kind == DynamicKind ? &static_cast<XCall*>(value.node)->spares_
                                                                             : nullptr);
    }
    suspensionKnown_ = true;
    return suspension_;
}

void XCall::bind(ReferenceMarks& byReference)
{
    XFunction* const function = callee_;
    const int32_t pairs = std::min(count(), function->parameterCount());
    for (int32_t i = 0; i < pairs; ++i) {
        Expression* argument = child(i);
        CType* v = argument->value();
        ValueRef<CType>& parameter = function->parameter(i)->value;
        const int32_t mark = argument->ByRef(-1);
        if (mark > 0 || (mark == 0 && v && v->alwaysShared())) {
            argument->ByRef(1);
            parameter = ValueRef<CType>(v);
            byReference.set(i);
        } else if (parameter || !v) {
            movalt::tree::assignValue(parameter, v);
        } else {
            // Saved by a recursive call (or let go by a call by reference).
            function->parameterSpare(i).fill(parameter, *v);
        }
    }
}

void XCall::unbind(const ReferenceMarks& byReference)
{
    byReference.forEach([this](int32_t i) {
        ValueRef<CType>& parameter = callee_->parameter(i)->value;
        Expression* argument = child(i);
        // A variable passed by reference takes what the function left in the parameter; an element
        // stays its container's.
        if (argument->GetKind() == VariableKind && argument->ByRef(-1) == 1 && parameter) {
            auto* variable = static_cast<XVariable*>(argument);
            variable->slot() = parameter;
            argument->valueRef() = parameter;
        }
        parameter = nullptr;
    });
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
    if (value_ || !result)
        movalt::tree::assignValue(value_, result);
    else
        spares_.fill(value_, *result);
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
