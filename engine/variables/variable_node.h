#pragma once

#include "engine/tree/expression.h"
#include "engine/variables/symbols.h"

// A variable in an expression. A plain node names a variable: without children it reads the
// variable, with one child (the value expression) it assigns to it. An access node reaches into the
// container that an inner variable node yields, by an index or a field name: two children (inner
// node, index) read, three (inner node, index, value expression) assign.
//
// A plain node's value is the variable's own value object, and an access node's value on an Array
// the element itself; on a String or a vector it is a new value holding the character or element.
class XVariable : public Expression {
public:
    explicit XVariable(Var* variable);
    XVariable(XVariable* inner, Expression* index);


    void Calculate() override;
    void Calc() override;
    // Set when the node is an argument passed by reference; a variable node keeps the mark for
    // every later call through it.
    int32_t ByRef(int32_t mark) override;
    // "VAR " and the name; an access prints its inner node after "VAR ".
    void print(std::ostream& os) const override;

    // Where the value a plain node names lives: the variable's value.
    movalt::values::ValueRef<CType>& slot() const noexcept { return *slot_; }

private:
    // v := v + text, the way strings are built: the text is appended to the variable's String in
    // place (the same result as making the joined String and assigning it). True when done.
    bool appendInPlace();
    // v := x with x a Number or Real had without evaluating nodes (see XAr2::numericOperand) and v
    // holding a value of its type: the value changes in place. True when done.
    bool assignNumeric();
    Expression* appendedPart();
    void assign(CType* v);
    void nameOwnValue(CType* current);
    void access();
    void accessString(CType& container, int32_t index, const CType* w);
    void accessFVector(CType& container, int32_t index, const CType* w);
    void accessIVector(CType& container, int32_t index, const CType* w);
    void accessArray(CType& container, const CType& index, const CType* w);
    // The node's own value as a new (or, when nobody else holds it, reused) Number, Real or String.
    template <class Value, class Content>
    void ownValue(int32_t code, Content content);

    Var* variable_ = nullptr;
    XVariable* inner_ = nullptr;
    movalt::values::ValueRef<CType>* slot_;
    int32_t byReference_ = 0;
    // The value this node last named, and the names' count then (see CType::nameGeneration).
    const CType* namedValue_ = nullptr;
    uint64_t namedGeneration_ = 0;
    // For an assignment v := v + x with x a constant or another variable: x, once known.
    bool appendKnown_ = false;
    Expression* appended_ = nullptr;
};
