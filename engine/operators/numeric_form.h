#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/operators/arithmetic.h"
#include "engine/operators/arithmetic_rules.h"
#include "engine/values/carray.h"
#include "engine/values/cdouble.h"
#include "engine/values/cfvector.h"
#include "engine/values/civector.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"

// Numeric expressions resolved once into a form that computes them without evaluating their nodes:
// each operator node becomes a function chosen for its operator and the shapes of its operands, so
// that the type tests left are the ones on the values read. A form covers constants, variable reads,
// unary and binary arithmetic, and read-only element access (array elements, vector elements, record
// fields by a constant name or by a String that a variable holds) through any chain of containers;
// it reads values and changes nothing. Whenever a value read is not what the form computes with (not
// a Number or Real, Nil, an index outside its container, a missing field), the form gives up and the
// nodes are evaluated as usual, which reports the error where it arises.
//
// A form computes in the running frame of the function whose nodes it was made from (the caller
// passes it): a local is a slot of that frame, a global a value of its own.
class ChainedElement;
class XNativeCall;

namespace movalt::operators {

using Numeric = XAr2::Numeric;
using tree::Frame;
class NumericForm;
class ContainerForm;
class NumberProgram;
class TypedProgram;

// One operand of a form: a constant, a local's slot, a global's value, or a sub-form (arithmetic, an
// element read, or a native's call given one variable's value or arithmetic).
struct NumericOperand {
    enum class Shape : uint8_t { Constant, Local, Global, Form };

    // Takes node's shape; false when the node is not a numeric expression a form covers. owner is
    // where the running frame of the node's function is (its valueSlot().frame()).
    bool compile(const Expression& node, const Frame* owner);

    template <Shape S>
    bool read(Frame frame, Numeric& n) const;
    // read for whichever shape the operand has.
    bool readAny(Frame frame, Numeric& n) const;
    // The operand as a Number; false for any other value. Only for an operand with a Number path.
    template <Shape S>
    bool readNumber(Frame frame, int32_t& n) const;
    // Whether readNumber can give a Number (not for a Real constant, nor a form without that path).
    bool hasNumberPath() const;
    // Whether the operand is a form that reads an element inline (see NumericForm::localElement).
    bool readsLocalElement() const;
    // Whether readInline can take the operand: an element read inline, or no form at all.
    bool readsInline() const { return shape != Shape::Form || readsLocalElement(); }
    // Whether the operand is a form that reads a field inline (see NumericForm::localField).
    bool readsLocalField() const;
    // read for an operand that is such a field or no form at all, the field inline; false where
    // the inline read does not take the values it finds, which read may still take.
    bool readFieldInline(Frame frame, Numeric& n) const;
    // read for whichever shape the operand has, an element inline; false where the inline read
    // does not take the values it finds, which read may still take.
    bool readInline(Frame frame, Numeric& n) const;
    // The value of a variable operand (Local or Global).
    CType* variable(Frame frame) const { return shape == Shape::Local ? frame[index].get() : global->get(); }

    Shape shape = Shape::Constant;
    int32_t index = 0;
    Numeric constant{};
    const values::ValueRef<CType>* global = nullptr;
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

// a op b as arithmetic computes two numbers: a Number of two Numbers, else a Real.
inline Numeric arithmeticResult(char op, const Numeric& a, const Numeric& b)
{
    const bool real = a.real || b.real;
    return {.real = real,
            .number = real ? 0 : integerResult(op, a.number, b.number),
            .value = real ? realResult(op, a.asDouble(), b.asDouble()) : 0.0};
}

// Whether position names an element of the vector (whose block is there to read).
template <class Vector>
inline bool holds(const Vector& vector, int32_t position)
{
    return static_cast<uint32_t>(position) < static_cast<uint32_t>(vector.count()) && vector.elements();
}

// The Number or Real at position in an Array, FVector or IVector, as an access reads it; false for
// anything else (another value there, a position outside, another container). ArrayFirst: an Array
// is tested before the others, for readers whose containers are mostly Arrays (a grid's rows).
template <bool ArrayFirst = false>
[[gnu::always_inline]] inline bool elementOf(const CType& container, int32_t position, Numeric& result)
{
    if constexpr (ArrayFirst) {
        if (container.TypeCode() == CType::ArrayCode) [[likely]]
            return numericOf(static_cast<const CArray&>(container).at(position), result);
    }
    switch (container.TypeCode()) {
    case CType::ArrayCode: return numericOf(static_cast<const CArray&>(container).at(position), result);
    case CType::FVectorCode: {
        const auto& vector = static_cast<const CFVector&>(container);
        if (!holds(vector, position)) return false;
        result.real = true;
        result.value = vector.elements()[position];
        return true;
    }
    case CType::IVectorCode: {
        const auto& vector = static_cast<const CIVector&>(container);
        if (!holds(vector, position)) return false;
        result.real = false;
        result.number = vector.elements()[position];
        return true;
    }
    default: return false;
    }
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

// The value that an Array element of another type (a new Array's Nil) gives way to when n is stored
// into it, as an element write's own path copies the value stored: a new Real (a copied Real
// carries neither name nor flag), or the copy of direct, the Number that a constant or a variable
// holds, with its name and flag. Null for a Number without direct: only its evaluated node would
// show the name and flag that its copy carries.
inline values::ValueRef<CType> elementReplacement(const Numeric& n, const CType* direct)
{
    if (n.real) return values::makeValue<CDouble>(n.value);
    return direct ? static_cast<const CLong*>(direct)->copy() : nullptr;
}

// What tree::assignIntoEmpty makes of an arithmetic result holding n (a Number or Real without name
// or flag) in the empty slot: the value kept in shadow when it is of n's type, else a new value.
inline void storeNumericIntoEmpty(values::ValueRef<CType>& slot, values::ValueRef<CType>& shadow, const Numeric& n)
{
    CType* const kept = shadow.get();
    if (!storeNumericInPlace(kept, n)) {
        storeNumeric(slot, n);
        return;
    }
    kept->takeName(nullptr);
    kept->SetFlag(0);
    slot.swap(shadow);
}

// Which element of a container an access names: a position, a constant field name, or a field name
// that a variable holds as a String (a variable index may hold either). Field positions are found
// once per table of names (FieldKey), a variable's name again only when it or the table changes.
class Selector {
public:
    // Takes the index node's shape; false when a form does not cover it.
    bool compile(const Expression& index, const Frame* owner);
    // A constant field name, else a position (or a variable's name).
    bool byField() const noexcept { return field_ != nullptr; }
    const NumericOperand& position() const noexcept { return position_; }
    // The constant field name; only when byField().
    const FieldKey& field() const noexcept { return *field_; }
    // The position named in an Array, -1 when it is not there (or the index is neither a Number nor
    // a name).
    int32_t positionIn(const CArray& array, Frame frame) const;
    // The position of the field whose name the index variable holds, -1 when there is none (or the
    // index is no variable holding a String).
    int32_t keyPosition(const CArray& record, Frame frame) const;

private:
    int32_t anyPositionIn(const CArray& array, Frame frame) const;

    NumericOperand position_;
    std::unique_ptr<FieldKey> field_;
    // Where the name the index variable held was last found.
    FieldByName key_;
};

// The form of an expression giving a Number or a Real.
class NumericForm {
public:
    // The form of node, null when node is not a numeric expression that a form covers (a constant or
    // a plain read is left to the caller: it needs no form).
    static std::unique_ptr<NumericForm> compile(const Expression& node);
    static std::unique_ptr<NumericForm> compile(const Expression& node, const Frame* owner);
    // The form of a native's call given one variable's value or one element read whose direct form
    // gives a Number or a Real (SizeOf(text), SizeOf(node.children)), null for any other node; an
    // operand of a comparison or of arithmetic, computed by the call.
    static std::unique_ptr<NumericForm> compileNativeCall(const Expression& node);
    // The form of a native's call given arithmetic (see XNativeCall::ofArithmetic), Sqrt(x * x + y * y),
    // null for any other node: the arithmetic computed by its form, then the call.
    static std::unique_ptr<NumericForm> compileNativeCallOfArithmetic(const Expression& node, const Frame* owner);
    NumericForm();
    ~NumericForm();

    // False when a value read does not fit (see above); result is then undefined. A form whose
    // values have all been Numbers computes on them alone, until it meets another value once.
    [[gnu::always_inline]] bool evaluate(Frame frame, Numeric& result) const
    {
        if (evaluateNumber_ && !numberFailed_) {
            if (evaluateNumber_(*this, frame, result.number)) {
                result.real = false;
                return true;
            }
            numberFailed_ = true;
        }
        return evaluate_(*this, frame, result);
    }
    // The computation with Numbers and Reals, and the one with Numbers alone (false as soon as a
    // value read is not a Number; only for a form that has it).
    bool evaluateAny(Frame frame, Numeric& result) const { return evaluate_(*this, frame, result); }
    bool evaluateNumber(Frame frame, int32_t& result) const { return evaluateNumber_(*this, frame, result); }
    bool hasNumberPath() const { return evaluateNumber_ != nullptr; }
    // The program of the Number path while the form's values have all been Numbers (see evaluate),
    // else null: a caller that stores a Number may run it itself.
    const NumberProgram* numberProgram() const { return numberFailed_ ? nullptr : program_.get(); }
    // Whether the form reads an element of a container that a local holds at a position that another
    // local holds, the commonest access, which localElement reads inline.
    bool readsLocalElement() const { return elementContainer_ >= 0; }
    // evaluate for such a form, without the call through the form's function, for an Array, FVector
    // or IVector at a Number index; false for any other value (evaluate then gives the result).
    bool localElement(Frame frame, Numeric& result) const;
    // For such a form: the element read when the container is an Array and the position a Number
    // inside it, else null.
    const CType* localArrayElement(Frame frame) const
    {
        const CType* container = frame[elementContainer_].get();
        const CType* position = frame[elementPosition_].get();
        if (!container || !position || position->TypeCode() != CType::NumberCode ||
            container->TypeCode() != CType::ArrayCode)
            return nullptr;
        return static_cast<const CArray*>(container)->at(static_cast<const CLong*>(position)->value());
    }
    // For such a form: the slots of the container and of the position.
    int32_t elementContainerSlot() const noexcept { return elementContainer_; }
    int32_t elementPositionSlot() const noexcept { return elementPosition_; }
    // Whether the form reads a field by a constant name of a record that a local holds (r.x), or
    // that an Array in a local holds at a position in another local (a[i].x), which localField reads
    // inline.
    bool readsLocalField() const { return readsLocalField_; }
    // Whether the form is arithmetic over constants, locals and calls of natives (SizeOf(a),
    // SizeOf(a[i])), each local's slot one that keeps says is kept and each call one that keepsCall
    // says is kept: its value then changes only where one of those changes.
    template <class Keeps, class KeepsCall>
    bool readsKeptLocals(Keeps keeps, KeepsCall keepsCall) const
    {
        if (call_) return keepsCall(*call_);
        if (op_ == 0) return false;
        const auto kept = [&](const NumericOperand& operand) {
            switch (operand.shape) {
            case NumericOperand::Shape::Constant: return true;
            case NumericOperand::Shape::Local: return keeps(operand.index);
            case NumericOperand::Shape::Form: return operand.form->readsKeptLocals(keeps, keepsCall);
            default: return false;
            }
        };
        return kept(left_) && (op_ == 'n' || kept(right_));
    }
    // evaluate for such a form, without the calls through the forms' functions; false for any other
    // value (evaluate then gives the result).
    bool localField(Frame frame, Numeric& result) const;

private:
    friend class NumberProgram;
    friend class TypedProgram;
    using Evaluate = bool (*)(const NumericForm&, Frame, Numeric&);
    using EvaluateNumber = bool (*)(const NumericForm&, Frame, int32_t&);
    template <char Op, NumericOperand::Shape L, NumericOperand::Shape R>
    static bool binary(const NumericForm& form, Frame frame, Numeric& result);
    template <char Op, NumericOperand::Shape L, NumericOperand::Shape R>
    static bool binaryNumber(const NumericForm& form, Frame frame, int32_t& result);
    // binary when an operand is an element read inline and the other one is read inline too: the
    // operands so read, else formEvaluate_ (for good from the first miss).
    template <char Op>
    static bool binaryElements(const NumericForm& form, Frame frame, Numeric& result);
    template <char Op>
    static void chooseBinary(NumericForm& form);
    template <NumericOperand::Shape S>
    static bool negation(const NumericForm& form, Frame frame, Numeric& result);
    template <NumericOperand::Shape S>
    static bool negationNumber(const NumericForm& form, Frame frame, int32_t& result);
    void chooseNegation();
    // Element access: by position (with the position operand's shape) or by name, in a container
    // that a variable holds (C Local or Global) or that a chain of accesses finds (C Form).
    template <NumericOperand::Shape S, NumericOperand::Shape C>
    static bool element(const NumericForm& form, Frame frame, Numeric& result);
    template <NumericOperand::Shape S, NumericOperand::Shape C>
    static bool elementNumber(const NumericForm& form, Frame frame, int32_t& result);
    // element for a chain that ChainedElement reads, through chainedFallback_ for good once it does
    // not.
    static bool chainedElement(const NumericForm& form, Frame frame, Numeric& result);
    template <NumericOperand::Shape C>
    const CType* container(Frame frame) const;
    template <NumericOperand::Shape C>
    void chooseElement();
    // Out of line: the reads of a row's field (rowField) try the slots first.
    template <NumericOperand::Shape C>
    [[gnu::noinline]] static bool field(const NumericForm& form, Frame frame, Numeric& result);
    template <NumericOperand::Shape C>
    [[gnu::noinline]] static bool fieldNumber(const NumericForm& form, Frame frame, int32_t& result);
    // field and fieldNumber for a field of a[i] with a and i locals: localField, else the container's
    // form.
    static bool rowField(const NumericForm& form, Frame frame, Numeric& result);
    static bool rowFieldNumber(const NumericForm& form, Frame frame, int32_t& result);
    // The call's value: any other value than a Number or a Real leaves the call to its node, for good.
    // Element: the call is given an element read (see XNativeCall::ofElement), else a variable's value.
    template <bool Element>
    static bool nativeCall(const NumericForm& form, Frame frame, Numeric& result);
    template <bool Element>
    static bool nativeCallNumber(const NumericForm& form, Frame frame, int32_t& result);
    // nativeCall for a call given arithmetic, which left_ computes.
    static bool nativeCallOfArithmetic(const NumericForm& form, Frame frame, Numeric& result);
    // nativeCallOfArithmetic for a native with a real form (see XNativeCall::realOfArithmetic).
    static bool realCallOfArithmetic(const NumericForm& form, Frame frame, Numeric& result);
    // The call's value v as a Number or Real; null or another value leaves the call to its node (for
    // good, for another value).
    static bool numericOfCall(const NumericForm& form, const CType* v, Numeric& result);
    // nativeCallNumber for a native with a number form (see XNativeCall::directNumberOfRead).
    template <bool Element>
    static bool nativeNumber(const NumericForm& form, Frame frame, int32_t& result);
    // The Number path of a form with a program: a nested expression computed by its steps.
    static bool runProgram(const NumericForm& form, Frame frame, int32_t& result);
    // The computation of nested arithmetic over constants and locals: at the first one, the typed
    // program for the kinds the locals hold is made (or, when one holds another value, the forms
    // compute it, now and from now on); then the program computes it. When a local holds another
    // kind, the program is made again for the kinds they hold then, a few times (see
    // TypedSteps::mostRemakes), after which the forms compute it, for good.
    static bool firstTypedRun(const NumericForm& form, Frame frame, Numeric& result);
    static bool runTyped(const NumericForm& form, Frame frame, Numeric& result);
    bool compileBinary(char op, const Expression& left, const Expression& right, const Frame* owner);
    bool compileElement(const Expression& access, const Frame* owner);

    // The computation (binaryElements and runTyped give way to formEvaluate_ for good at their first
    // miss).
    mutable Evaluate evaluate_ = nullptr;
    // The computation through the operands' forms, for binaryElements and runTyped.
    Evaluate formEvaluate_ = nullptr;
    EvaluateNumber evaluateNumber_ = nullptr;
    mutable bool numberFailed_ = false;
    // The operator of arithmetic ('q' for a division by a constant that needs none of the division's
    // special cases), 'n' for a negation, 0 for an element access.
    char op_ = 0;
    // For nested arithmetic with a Number path: its program.
    std::unique_ptr<NumberProgram> program_;
    // For nested arithmetic over constants and locals: its typed program, once made.
    mutable std::unique_ptr<TypedProgram> typed_;
    mutable int32_t typedRemakes_ = 0;
    // Binary: both operands; negation and a native's call given arithmetic: the left.
    NumericOperand left_;
    NumericOperand right_;
    // Element access: the container and which element; a container that a variable holds is read
    // through containerVariable_, without the chain.
    std::unique_ptr<ContainerForm> container_;
    NumericOperand containerVariable_;
    Selector selector_;
    // For an element read that localElement reads: the slots of the container and of the position,
    // else -1.
    int32_t elementContainer_ = -1;
    int32_t elementPosition_ = -1;
    bool readsLocalField_ = false;
    // For a chain a[x][y] of locals and constant steps: its reader, and the element computation.
    std::unique_ptr<ChainedElement> chained_;
    Evaluate chainedFallback_ = nullptr;
    // For a native's call: the call, and whether its value has been other than a Number or a Real.
    const XNativeCall* call_ = nullptr;
    mutable bool callGaveOther_ = false;
};

// Where an element access finds its container: the value of a variable, or an element of an Array
// found so (g[i] in g[i][j], a[i] in a[i].x); any container at the end of the chain, Arrays on the
// way.
class ContainerForm {
public:
    // Null unless node is a plain read or such an access.
    static std::unique_ptr<ContainerForm> compile(const Expression& node, const Frame* owner);
    // For a plain read: the variable read; null for a chain.
    const NumericOperand* variable() const noexcept { return outer_ ? nullptr : &variable_; }
    // Whether the container is a[i] with a and i locals, the commonest link (rows of a grid, records
    // in an Array), which rowInSlots finds.
    bool isRowOfLocals() const noexcept { return rowsSlot_ >= 0; }
    // For such a container, when a's and i's slots hold what the forms would read (an Array and a
    // Number): true, and row the container (null where the Array has none at i).
    bool rowInSlots(Frame frame, CType*& row) const
    {
        const CType* rows = frame[rowsSlot_].get();
        const CType* index = frame[indexSlot_].get();
        if (!rows || !index || rows->TypeCode() != CType::ArrayCode || index->TypeCode() != CType::NumberCode)
            return false;
        row = static_cast<const CArray&>(*rows).at(static_cast<const CLong*>(index)->value());
        return true;
    }

    // The container, null when it cannot be had without evaluating the nodes. An element write
    // changes the container it gives.
    CType* get(Frame frame) const
    {
        if (!outer_) return variable_.variable(frame);
        CType* row;
        if (isRowOfLocals() && rowInSlots(frame, row)) return row;
        const CType* outer = outer_->get(frame);
        if (!outer || outer->TypeCode() != CType::ArrayCode) return nullptr;
        const auto& array = static_cast<const CArray&>(*outer);
        // A record inside a record, b[i].pos in b[i].pos.x, by its constant name without the
        // position's cases.
        return array.at(selector_.byField() ? selector_.field().position(array) : selector_.positionIn(array, frame));
    }

private:
    NumericOperand variable_;
    std::unique_ptr<ContainerForm> outer_;
    Selector selector_;
    // For a[i] with a and i locals: the slots of a and i, else -1.
    int32_t rowsSlot_ = -1;
    int32_t indexSlot_ = -1;
};

// A comparison of two numeric operands, giving its result without a Bool being made.
class ComparisonForm {
public:
    ComparisonForm() = default;
    // Null when either operand is not a numeric expression a form covers.
    static std::unique_ptr<ComparisonForm> compile(char op, const Expression& left, const Expression& right,
                                                   const Frame* owner);

    // False when an operand's value does not fit (the comparison is then evaluated as usual).
    // Numbers alone are compared apart, as in NumericForm::evaluate.
    bool test(Frame frame, bool& result) const
    {
        if (testNumbers_ && !numberFailed_) {
            if (testNumbers_(*this, frame, result)) return true;
            numberFailed_ = true;
        }
        return test_(*this, frame, result);
    }
    // The operator (as comparisonResult takes it) and the operands.
    char op() const noexcept { return op_; }
    const NumericOperand& left() const noexcept { return left_; }
    const NumericOperand& right() const noexcept { return right_; }

protected:
    using Test = bool (*)(const ComparisonForm&, Frame, bool&);
    // The test (compareElements gives way to formTest_ for good at its first miss). A form of other
    // operands sets its own, which compares them (see TextComparison): its operands here are then
    // constants, and its operator none.
    mutable Test test_ = nullptr;

private:
    template <char Op>
    static void choose(ComparisonForm& form);
    template <char Op, NumericOperand::Shape L, NumericOperand::Shape R>
    static bool compare(const ComparisonForm& form, Frame frame, bool& result);
    template <char Op, NumericOperand::Shape L, NumericOperand::Shape R>
    static bool compareNumbers(const ComparisonForm& form, Frame frame, bool& result);
    // The operands read by Read, each an element or a field read inline or one read inline too (a
    // constant or a variable), compared; else formTest_, now and for good from the first miss.
    template <char Op, bool (NumericOperand::*Read)(Frame, XAr2::Numeric&) const>
    static bool compareReadInline(const ComparisonForm& form, Frame frame, bool& result);
    // The test when an operand is an element read inline and the other one is read inline too (an
    // element so read, a constant or a variable).
    template <char Op>
    static constexpr Test compareElements = &compareReadInline<Op, &NumericOperand::readInline>;
    // compareElements when both operands are such elements: two elements of Arrays of one kind,
    // Numbers or Reals, are compared straight from the Arrays; anything else leaves this test to
    // compareElements for good.
    template <char Op>
    static bool compareArrayElements(const ComparisonForm& form, Frame frame, bool& result);
    // The test when an operand is a field read inline and the other one is such a field or no form
    // (a[j].time > r.time, r.x < limit).
    template <char Op>
    static constexpr Test compareFields = &compareReadInline<Op, &NumericOperand::readFieldInline>;

    // compareElements' test through the operands' forms.
    Test formTest_ = nullptr;
    Test testNumbers_ = nullptr;
    mutable bool numberFailed_ = false;
    char op_ = 0;
    NumericOperand left_;
    NumericOperand right_;
};

[[gnu::always_inline]] inline int32_t Selector::positionIn(const CArray& array, Frame frame) const
{
    // A local holding a Number and arithmetic giving one, the common indexes, without a call.
    if (position_.shape == NumericOperand::Shape::Local) {
        const CType* v = frame[position_.index].get();
        if (v && v->TypeCode() == CType::NumberCode) return static_cast<const CLong*>(v)->value();
        // A key, a[i][k] with k holding a field's name.
        if (v && v->TypeCode() == CType::StringCode) return key_.position(array, static_cast<const CString&>(*v));
    } else if (position_.shape == NumericOperand::Shape::Form) {
        Numeric position;
        return position_.form->evaluate(frame, position) && !position.real ? position.number : -1;
    }
    return anyPositionIn(array, frame);
}

[[gnu::always_inline]] inline bool NumericForm::localElement(Frame frame, Numeric& result) const
{
    const CType* container = frame[elementContainer_].get();
    const CType* position = frame[elementPosition_].get();
    if (!container || !position || position->TypeCode() != CType::NumberCode) return false;
    return elementOf(*container, static_cast<const CLong*>(position)->value(), result);
}

[[gnu::always_inline]] inline bool NumericForm::localField(Frame frame, Numeric& result) const
{
    CType* record;
    if (!container_->isRowOfLocals())
        record = frame[containerVariable_.index].get();
    else if (!container_->rowInSlots(frame, record))
        return false;
    if (!record || record->TypeCode() != CType::ArrayCode) return false;
    const auto& fields = static_cast<const CArray&>(*record);
    return numericOf(fields.at(selector_.field().position(fields)), result);
}

inline bool NumericOperand::readsLocalElement() const
{
    return shape == Shape::Form && form->readsLocalElement();
}

inline bool NumericOperand::readsLocalField() const
{
    return shape == Shape::Form && form->readsLocalField();
}

[[gnu::always_inline]] inline bool NumericOperand::readFieldInline(Frame frame, Numeric& n) const
{
    switch (shape) {
    case Shape::Form: return form->localField(frame, n);
    case Shape::Constant: n = constant; return true;
    case Shape::Local: return numericOf(frame[index].get(), n);
    default: return numericOf(global->get(), n);
    }
}

inline bool NumericOperand::readInline(Frame frame, Numeric& n) const
{
    // The element first: it is why the operands are read inline, and at least one operand is one.
    if (shape == Shape::Form) return form->readsLocalElement() && form->localElement(frame, n);
    switch (shape) {
    case Shape::Constant: n = constant; return true;
    case Shape::Local: return numericOf(frame[index].get(), n);
    default: return numericOf(global->get(), n);
    }
}

template <NumericOperand::Shape S>
inline bool NumericOperand::read(Frame frame, Numeric& n) const
{
    if constexpr (S == Shape::Constant) {
        n = constant;
        return true;
    } else if constexpr (S == Shape::Local) {
        return numericOf(frame[index].get(), n);
    } else if constexpr (S == Shape::Global) {
        return numericOf(global->get(), n);
    } else {
        return form->evaluateAny(frame, n);
    }
}

template <NumericOperand::Shape S>
inline bool NumericOperand::readNumber(Frame frame, int32_t& n) const
{
    if constexpr (S == Shape::Constant) {
        n = constant.number;
        return true;
    } else if constexpr (S == Shape::Local || S == Shape::Global) {
        const CType* v = S == Shape::Local ? frame[index].get() : global->get();
        if (!v || v->TypeCode() != CType::NumberCode) return false;
        n = static_cast<const CLong*>(v)->value();
        return true;
    } else {
        return form->evaluateNumber(frame, n);
    }
}

inline bool NumericOperand::hasNumberPath() const
{
    switch (shape) {
    case Shape::Constant: return !constant.real;
    case Shape::Local:
    case Shape::Global: return true;
    default: return form->hasNumberPath();
    }
}

}  // namespace movalt::operators
