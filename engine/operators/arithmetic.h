#pragma once

#include <memory>

#include "engine/tree/expression.h"

namespace movalt::operators {
class NumericForm;
}
class CFVector;
class CIVector;
class CArray;

// Unary plus and minus. Minus negates a Number or Real, and any other value but Nil by its own
// negation (a Bool inverted, a String reversed, vectors and arrays element by element).
class XAr1 : public Expression {
public:
    XAr1(char op, Expression* operand) : XAr1(UnaryKind, op, operand) {}
    ~XAr1() override;

    char op() const noexcept { return op_; }
    void Calculate() override;
    void Calc() override;
    bool givesTemporary() const override { return true; }
    int32_t OpClass() const override { return 4; }
    void print(std::ostream& os) const override;

protected:
    XAr1(int32_t kind, char op, Expression* operand);

private:
    friend class XAr2;
    // See XAr2::numericForm.
    const movalt::operators::NumericForm* numericForm() const { return formResolved_ ? form_.get() : resolveForm(); }
    const movalt::operators::NumericForm* resolveForm() const;

    char op_;
    mutable std::unique_ptr<movalt::operators::NumericForm> form_;
    mutable bool formResolved_ = false;
};

// Binary arithmetic (+ - * /) on Numbers (32-bit, wrapping, division truncated), Reals, mixed
// Number and Real (a Real), Strings (+ joins them), vectors, and matrices (arrays of FVector rows).
// A zero divisor gives 0, also element by element.
class XAr2 : public Expression {
public:
    XAr2(char op, Expression* left, Expression* right) : XAr2(BinaryKind, op, left, right) {}
    ~XAr2() override;

    char op() const noexcept { return op_; }
    void Calculate() override;
    void Calc() override;
    bool givesTemporary() const override { return true; }
    int32_t OpClass() const override { return 3; }
    int32_t OpRank() const override { return op_ == '*' || op_ == '/' ? 1 : 0; }
    // The left operand, the operator and the right operand.
    void print(std::ostream& os) const override;

    // A Number or a Real as the arithmetic computes it.
    struct Numeric {
        bool real;
        int32_t number;
        double value;
        double asDouble() const noexcept { return real ? value : number; }
    };
    // The operand a node gives when it is a constant, a read, an element access, or arithmetic over
    // these (nothing that can change anything, or fail but for the values it meets), computed without
    // evaluating the nodes (see numeric_form.h); false when the node is of another kind or a value
    // met does not fit, which the nodes' evaluation then reports.
    static bool numericOperand(const Expression& node, Numeric& result);
    // The form numericOperand computes node with (arithmetic, an element read), made at its first
    // use; null for a node that needs none (a constant, a read) or that no form covers.
    static const movalt::operators::NumericForm* formOf(const Expression& node);
    // Whether node is a call of a script function (not a procedure), whose numeric form may give its
    // result as a number (see XCall::calculateNumber).
    static bool callsFunction(const Expression& node);
    // Whether an operand is such a call, which calculateWithCall evaluates. Not before the node's
    // first evaluation.
    bool hasCallOperand() const noexcept { return callOperands_ != 0; }
    // Calculate when not debugging for a node that hasCallOperand: the operands evaluated in their
    // order, a call by XCall::calculateNumber. True, with result, when both gave numbers; the node's
    // value is then not set (see keepNumeric). False when the node was evaluated otherwise (its
    // flags and value as Calculate leaves them).
    bool calculateWithCall(Numeric& result);
    // The node's value holding result, as Calculate leaves it after computing result.
    void keepNumeric(const Numeric& result);

protected:
    XAr2(int32_t kind, char op, Expression* left, Expression* right);
    // The node's Bool, Number or Real holding a result.
    void setBool(bool result);
    void setNumber(int32_t result);
    void setReal(double result);

private:
    struct SumShape;
    void AddString(const CType& a, const CType& b);
    // The evaluation of a sum of three or more operands, ((a + b) + c) + ..., headed by this node, as
    // its nodes would evaluate it, except that its Strings are joined once, into a String sized for
    // the whole result, instead of at each node.
    void sumStrings();
    // The first steps of sumStrings when a sum below the head has a form for a sum of Numbers: the
    // sums clear their flags from the head down, until a form computes its sum; then the sums above
    // it finish theirs, and true.
    bool sumOfNumbersBelow();
    // The evaluation of this node once its left operand, a sum below it, is done.
    void finishSum();
    // The result of the node's form, as its evaluation stores it.
    void storeNumeric(const Numeric& result)
    {
        flags = 0;
        if (result.real)
            setReal(result.value);
        else
            setNumber(result.number);
    }
    // calculateWithCall's steps once operand `evaluated` gave no number: the operands after it
    // evaluated as calculateChildren evaluates them, then Calc.
    [[gnu::noinline]] void calculateAfter(int32_t evaluated);
    void ProcessIVector(const CIVector& a, const CIVector& b);
    void ProcessFVector(const CFVector& a, const CFVector& b);
    void ScalarFc(const CFVector& v, double s);
    void ScalarcF(double s, const CFVector& v);
    void ScalarIc(const CIVector& v, int32_t s);
    void ScalarcI(int32_t s, const CIVector& v);
    void ProcessArray(const CArray& a, const CArray& b);
    void ProcessArrayN(const CArray& a, double s);
    // Vector and matrix pairs; false when the pair takes no arithmetic.
    bool calcContainers(const CType& a, const CType& b);
    // The form computing this node's arithmetic, made at its first use; null when the expression is
    // not one that a form covers. The tree does not change once the program runs.
    const movalt::operators::NumericForm* numericForm() const { return formResolved_ ? form_.get() : resolveForm(); }
    const movalt::operators::NumericForm* resolveForm() const;

    char op_;
    // A + whose left operand is a +: the head of a sum of three or more operands.
    const bool addsToSum_;
    // For a node without form: which operands are calls of script functions, a bit each (see
    // callsFunction), found with the form, until such a call is found never to pass numbers.
    mutable uint8_t callOperands_ = 0;
    // The head's sum, found at its first evaluation (see string_sum.h).
    std::unique_ptr<SumShape> sumShape_;
    mutable std::unique_ptr<movalt::operators::NumericForm> form_;
    mutable bool formResolved_ = false;
};
