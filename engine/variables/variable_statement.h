#pragma once

// The work of a variable node when not debugging, inline: Calculate runs it, and so does a block for
// each of its statements that is a variable node, without a call through the node's Calculate.

#include "engine/functions/function.h"
#include "engine/operators/numeric_form.h"
#include "engine/tree/value_assignment.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "engine/variables/variable_node.h"
#include "platform/arithmetic.h"

// current, a variable's value, changed in place by y (v := v + y, or v - y when subtracts): false,
// with nothing changed, unless current is a Real, or a Number changed by a Number. The sum's type is
// the variable's.
[[gnu::always_inline]] inline bool stepNumeric(CType& current, const XAr2::Numeric& y, bool subtracts)
{
    if (current.TypeCode() == CType::RealCode) {
        auto& real = static_cast<CDouble&>(current);
        real.setValue(subtracts ? real.value() - y.asDouble() : real.value() + y.asDouble());
        return true;
    }
    if (current.TypeCode() != CType::NumberCode || y.real) return false;
    auto& number = static_cast<CLong&>(current);
    number.setValue(subtracts ? movalt::platform::subInt32(number.value(), y.number)
                              : movalt::platform::addInt32(number.value(), y.number));
    return true;
}

inline void XVariable::nameOwnValue(CType* current)
{
    // Only the variable's own value takes its name; a value it was assigned from keeps its own.
    if (!current->hasName(name_)) current->takeName(name_);
}

// Always inline: the loops that run many statements keep their commonest steps inline.
[[gnu::always_inline]] inline void XVariable::keepChangedValue(CType* current, movalt::values::ValueRef<CType>& slot)
{
    nameOwnValue(current);
    movalt::values::ValueRef<CType>& own = valueRef();
    if (own.get() != current) [[unlikely]]
        own = slot;
}

// Inline in each caller: a recursion runs them at every activation.
inline bool XVariable::valueUnread() const
{
    return blockStatement_ && !valueRef() && XFunction::plainRun();
}

[[gnu::always_inline]] inline void XVariable::keepNewValue(CType* current, movalt::values::ValueRef<CType>& slot)
{
    // Left empty, this node's value does not hold the String as well: a RETURN of the local then
    // finds it held by the local alone (see XReturn::returnEndingLocal).
    if (valueUnread())
        nameOwnValue(current);
    else
        keepChangedValue(current, slot);
}

[[gnu::always_inline]] inline bool XVariable::callsStringAlone(const CType& v) const
{
    const Expression& source = *child(count() - 1);
    return v.TypeCode() == CType::StringCode && v.references() == 1 && source.GetKind() == CallKind &&
           source.value() == &v;
}

[[gnu::always_inline]] inline bool XVariable::takeCallsString(movalt::values::ValueRef<CType>& current, CType& v)
{
    // As assignFromNode takes it.
    if (!callsStringAlone(v)) return false;
    current = std::move(child(count() - 1)->valueRef());
    keepNewValue(current.get(), current);
    return true;
}

[[gnu::always_inline]] inline Expression* XVariable::evaluateValue(Expression* source)
{
    flags = 0;
    // A failing value node without a position of its own (an element access) reports this line.
    markPosition();
    if (!calculateChild(source)) {
        if (parent()) parent()->flags |= flags;
        return nullptr;
    }
    return source;
}

[[gnu::always_inline]] inline Expression* XVariable::evaluateSource()
{
    return evaluateValue(child(0));
}

[[gnu::always_inline]] inline void XVariable::assignSource(CType* v)
{
    markPosition();
    movalt::values::ValueRef<CType>& slot = *variableSlot_;
    CType* current = slot.get();
    // A Bool, Number or Real into a value of its type: what assign does, without its other cases.
    if (v && current && movalt::tree::assignScalarInPlace(current, v)) {
        // keepChangedValue, where a sum may have appended to v's String (see letGoOfAppendedText).
        nameOwnValue(current);
        if (valueRef().get() != current) [[unlikely]]
            holdAssignedValue(slot);
        return;
    }
    assign(v);
}

[[gnu::always_inline]] inline void XVariable::assignCallsResult(CType* v)
{
    // A String into the empty variable: what assignSource does through assign, which takes it first.
    movalt::values::ValueRef<CType>& slot = *variableSlot_;
    if (!slot && v) {
        markPosition();
        if (takeCallsString(slot, *v)) return;
    }
    assignSource(v);
}

[[gnu::always_inline]] inline bool XVariable::takesCallsStringUnread(const CType* v) const
{
    // callsStringAlone, but for what the caller knows of v.
    return v && v->TypeCode() == CType::StringCode && v->references() == 1 && !*variableSlot_ && valueUnread();
}

inline bool XVariable::elementSource(movalt::tree::Frame frame, XAr2::Numeric& result)
{
    if (sourceForm_->localElement(frame, result)) [[likely]]
        return true;
    // A container or an element of another kind: the form's own function reads it, now and from now
    // on, so that a statement that meets such values pays for the inline read only once.
    source_ = Source::Form;
    formAssignment_ = shape_ == Shape::Assignment;
    return sourceForm_->evaluate(frame, result);
}

template <XVariable::Source S>
[[gnu::always_inline]] inline bool XVariable::assignFromForm(movalt::tree::Frame frame)
{
    XAr2::Numeric result;
    if (!(S == Source::Element ? elementSource(frame, result) : sourceForm_->evaluate(frame, result))) return false;
    movalt::values::ValueRef<CType>& slot = *variableSlot_;
    CType* current = slot.get();
    // An empty local (and its shadow) is left to assignNumeric.
    if (!movalt::operators::storeNumericInPlace(current, result)) [[unlikely]]
        return false;
    flags = 0;
    nameOwnValue(current);
    // The node's value lives in the frame the form computed in.
    movalt::values::ValueRef<CType>& own = valueSlot().in(frame);
    if (own.get() != current) [[unlikely]]
        own = slot;
    return true;
}

[[gnu::always_inline]] inline bool XVariable::stepByValue(CType* current)
{
    if (!current) return false;
    XAr2::Numeric x;
    const movalt::tree::Frame frame = *valueSlot().frame();
    const bool numeric = stepElement_ ? stepElement_->localElement(frame, x)
                         : stepForm_  ? stepForm_->evaluate(frame, x)
                                      : movalt::operators::numericOf(stepRead_->valueWithoutEvaluation(), x);
    return numeric && stepNumeric(*current, x, subtracts_);
}

[[gnu::always_inline]] inline bool XVariable::stepInPlace()
{
    movalt::values::ValueRef<CType>& slot = *variableSlot_;
    CType* current = slot.get();
    if (stepsByValue_) {
        if (!stepByValue(current)) [[unlikely]] {
            shape_ = Shape::Assignment;
            formAssignment_ = true;
            return false;
        }
    } else if (current && current->TypeCode() == CType::NumberCode && numberStep_) [[likely]] {
        auto& number = static_cast<CLong&>(*current);
        number.setValue(movalt::platform::addInt32(number.value(), step_));
    } else if (current && current->TypeCode() == CType::RealCode) {
        auto& real = static_cast<CDouble&>(*current);
        real.setValue(real.value() + realStep_);
    } else {
        shape_ = Shape::Assignment;
        formAssignment_ = true;
        return false;
    }
    flags = 0;
    keepChangedValue(current, slot);
    return true;
}

inline CString* XVariable::oneCharacterText(CType* current) noexcept
{
    if (!current || current->TypeCode() != CType::StringCode) return nullptr;
    auto& text = static_cast<CString&>(*current);
    return text.isText() && text.size() == 1 ? &text : nullptr;
}

[[gnu::always_inline]] inline bool XVariable::takeCharacter()
{
    // The target's tests written out, not through oneCharacterText: in this order the statements'
    // path compiles into fewer instructions.
    const char* character = character_.read();
    movalt::values::ValueRef<CType>& slot = *variableSlot_;
    CType* current = slot.get();
    if (!character) [[unlikely]]
        return false;
    if (!current) return takeCharacterIntoEmpty(*character);
    if (current->TypeCode() != CType::StringCode) [[unlikely]]
        return false;
    auto& target = static_cast<CString&>(*current);
    if (!target.isText() || target.size() != 1) [[unlikely]]
        return false;
    writeCharacter(target, *character, slot);
    return true;
}

[[gnu::always_inline]] inline void XVariable::writeCharacter(CString& target, char character,
                                                            movalt::values::ValueRef<CType>& slot)
{
    target.setCharacter(character);
    flags = 0;
    keepChangedValue(&target, slot);
}

[[gnu::always_inline]] inline void XVariable::calculatePlain()
{
    // The fast paths of the commonest statements are tried here, numeric assignments first; the rest
    // is out of line.
    if (formAssignment_) [[likely]] {
        if (!assignFromForm<Source::Form>(*valueSlot().frame())) assignWithoutForm();
        return;
    }
    switch (shape_) {
    case Shape::Read: readMirror(); return;
    case Shape::Assignment:
        if (source_ == Source::Other) {
            // assignNumeric has nothing for it.
            if (!(appended_ && appendInPlace())) assignEvaluated();
        } else if (source_ == Source::Element) {
            if (!assignFromForm<Source::Element>(*valueSlot().frame())) assignWithoutForm();
        } else if (source_ == Source::Character) {
            // A character that no longer fits leaves the statement to find its source again.
            if (!takeCharacter()) {
                source_ = Source::Unknown;
                assignWithoutForm();
            }
        } else if (source_ == Source::Text) {
            if (!assignText()) assignEvaluated();
        } else if (source_ >= Source::ConstantText && source_ <= Source::VariableText) {
            if (!assignTextInPlace()) assignTextEvaluated();
        } else if (source_ == Source::Call) {
            assignCallsNumber();
        } else if (source_ != Source::Form || !assignFromForm<Source::Form>(*valueSlot().frame())) {
            assignWithoutForm();
        }
        return;
    case Shape::ElementRead:
        if (readElement()) return;
        break;
    case Shape::ElementWrite:
        if (storeElement(*valueSlot().frame()) || writeElement()) return;
        break;
    case Shape::Step:
        // A value no longer stepped in place makes the step an Assignment of a form from now on.
        if (!stepInPlace() && !assignFromForm<Source::Form>(*valueSlot().frame())) assignWithoutForm();
        return;
    case Shape::ElementCopy:
        // An element write that copyElement no longer takes is an ElementWrite from now on.
        if (copyElement(*valueSlot().frame()) || storeElement(*valueSlot().frame()) || writeElement()) return;
        break;
    case Shape::ElementAt:
    case Shape::RecordCopy:
    case Shape::GeneralElementWrite: break;
    }
    calculateOther();
}
