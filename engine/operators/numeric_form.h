#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/operators/arithmetic.h"
#include "engine/values/carray.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"

// Numeric expressions resolved once into a form that computes them without evaluating their nodes:
// each operator node becomes a function chosen for its operator and the shapes of its operands, so
// that the type tests left are the ones on the values read. A form covers constants, variable reads,
// unary and binary arithmetic, and read-only element access (array elements, vector elements, record
// fields); it reads values and changes nothing. Whenever a value read is not what the form computes
// with (not a Number or Real, Nil, an index outside its container, a missing field), the form gives
// up and the nodes are evaluated as usual, which reports the error where it arises.
namespace movalt::operators {

using Numeric = XAr2::Numeric;
class NumericForm;
class ContainerForm;

// One operand of a form: a constant, the value in a variable's slot, or a sub-form.
struct NumericOperand {
    enum class Shape : uint8_t { Constant, Slot, Form };

    // Takes node's shape; false when the node is not a numeric expression a form covers.
    bool compile(const Expression& node);

    template <Shape S>
    bool read(Numeric& n) const;
    // The operand as a Number; false for any other value. Only for an operand with a Number path.
    template <Shape S>
    bool readNumber(int32_t& n) const;
    // Whether readNumber can give a Number (not for a Real constant, nor a form without that path).
    bool hasNumberPath() const;

    Shape shape = Shape::Constant;
    Numeric constant{};
    tree::SlotRef slot;
    std::unique_ptr<NumericForm> form;
};

// A Number or Real value as a form computes with it; false for any other value.
inline bool numericOf(const CType* v, Numeric& n)
{
    if (!v) return false;
    if (v->TypeCode() == CType::NumberCode) {
        n.real = false;
        n.number = static_cast<const CLong*>(v)->value();
        return true;
    }
    if (v->TypeCode() != CType::RealCode) return false;
    n.real = true;
    n.value = static_cast<const CDouble*>(v)->value();
    return true;
}

// Puts n into target when target is a value of n's type (false, and nothing changed, otherwise).
inline bool storeNumericInPlace(CType* target, const Numeric& n)
{
    if (!target) return false;
    if (!n.real && target->TypeCode() == CType::NumberCode) {
        static_cast<CLong*>(target)->setValue(n.number);
        return true;
    }
    if (!n.real || target->TypeCode() != CType::RealCode) return false;
    static_cast<CDouble*>(target)->setValue(n.value);
    return true;
}

// Puts n into target: in place (see storeNumericInPlace), else as a new value of n's type.
inline void storeNumeric(values::ValueRef<CType>& target, const Numeric& n)
{
    if (storeNumericInPlace(target.get(), n)) return;
    if (n.real)
        target = values::makeValue<CDouble>(n.value);
    else
        target = values::makeValue<CLong>(n.number);
}

// The form of an expression giving a Number or a Real.
class NumericForm {
public:
    // The form of node, null when node is not a numeric expression that a form covers (a constant or
    // a plain read is left to the caller: it needs no form).
    static std::unique_ptr<NumericForm> compile(const Expression& node);
    NumericForm();
    ~NumericForm();

    // False when a value read does not fit (see above); result is then undefined. A form whose
    // values have all been Numbers computes on them alone, until it meets another value once.
    bool evaluate(Numeric& result) const
    {
        if (evaluateNumber_ && !numberFailed_) {
            if (evaluateNumber_(*this, result.number)) {
                result.real = false;
                return true;
            }
            numberFailed_ = true;
        }
        return evaluate_(*this, result);
    }
    // The computation with Numbers and Reals, and the one with Numbers alone (false as soon as a
    // value read is not a Number; only for a form that has it).
    bool evaluateAny(Numeric& result) const { return evaluate_(*this, result); }
    bool evaluateNumber(int32_t& result) const { return evaluateNumber_(*this, result); }
    bool hasNumberPath() const { return evaluateNumber_ != nullptr; }

private:
    using Evaluate = bool (*)(const NumericForm&, Numeric&);
    using EvaluateNumber = bool (*)(const NumericForm&, int32_t&);
    template <char Op, NumericOperand::Shape L, NumericOperand::Shape R>
    static bool binary(const NumericForm& form, Numeric& result);
    template <char Op, NumericOperand::Shape L, NumericOperand::Shape R>
    static bool binaryNumber(const NumericForm& form, int32_t& result);
    template <char Op>
    static void chooseBinary(NumericForm& form);
    template <NumericOperand::Shape S>
    static bool negation(const NumericForm& form, Numeric& result);
    template <NumericOperand::Shape S>
    static bool negationNumber(const NumericForm& form, int32_t& result);
    // Element access; FromSlot: the container is a variable's value (else a container form gives it).
    template <NumericOperand::Shape S, bool FromSlot>
    static bool element(const NumericForm& form, Numeric& result);
    template <NumericOperand::Shape S, bool FromSlot>
    static bool elementNumber(const NumericForm& form, int32_t& result);
    template <bool FromSlot>
    static bool field(const NumericForm& form, Numeric& result);
    template <bool FromSlot>
    static bool fieldNumber(const NumericForm& form, int32_t& result);
    template <bool FromSlot>
    void chooseElement();
    template <bool FromSlot>
    const CType* container() const;
    bool compileBinary(char op, const Expression& left, const Expression& right);
    bool compileElement(const Expression& access);

    Evaluate evaluate_ = nullptr;
    EvaluateNumber evaluateNumber_ = nullptr;
    mutable bool numberFailed_ = false;
    // Binary: both operands; negation: the left; element access: the right is the index.
    NumericOperand left_;
    NumericOperand right_;
    tree::SlotRef containerSlot_;
    std::unique_ptr<ContainerForm> container_;
    // An element access by field name (the right operand is then unused).
    std::unique_ptr<FieldKey> field_;
};

// A comparison of two numeric operands, giving its result without a Bool being made.
class ComparisonForm {
public:
    // Null when either operand is not a numeric expression a form covers.
    static std::unique_ptr<ComparisonForm> compile(char op, const Expression& left, const Expression& right);

    // False when an operand's value does not fit (the comparison is then evaluated as usual).
    // Numbers alone are compared apart, as in NumericForm::evaluate.
    bool test(bool& result) const
    {
        if (testNumbers_ && !numberFailed_) {
            if (testNumbers_(*this, result)) return true;
            numberFailed_ = true;
        }
        return test_(*this, result);
    }

private:
    using Test = bool (*)(const ComparisonForm&, bool&);
    template <char Op>
    static void choose(ComparisonForm& form);
    template <char Op, NumericOperand::Shape L, NumericOperand::Shape R>
    static bool compare(const ComparisonForm& form, bool& result);
    template <char Op, NumericOperand::Shape L, NumericOperand::Shape R>
    static bool compareNumbers(const ComparisonForm& form, bool& result);

    Test test_ = nullptr;
    Test testNumbers_ = nullptr;
    mutable bool numberFailed_ = false;
    NumericOperand left_;
    NumericOperand right_;
};

template <NumericOperand::Shape S>
inline bool NumericOperand::read(Numeric& n) const
{
    if constexpr (S == Shape::Constant) {
        n = constant;
        return true;
    } else if constexpr (S == Shape::Slot) {
        return numericOf(slot.get(), n);
    } else {
        return form->evaluateAny(n);
    }
}

template <NumericOperand::Shape S>
inline bool NumericOperand::readNumber(int32_t& n) const
{
    if constexpr (S == Shape::Constant) {
        n = constant.number;
        return true;
    } else if constexpr (S == Shape::Slot) {
        const CType* v = slot.get();
        if (!v || v->TypeCode() != CType::NumberCode) return false;
        n = static_cast<const CLong*>(v)->value();
        return true;
    } else {
        return form->evaluateNumber(n);
    }
}

inline bool NumericOperand::hasNumberPath() const
{
    switch (shape) {
    case Shape::Constant: return !constant.real;
    case Shape::Slot: return true;
    default: return form->hasNumberPath();
    }
}

}  // namespace movalt::operators
