#pragma once

#include "engine/operators/arithmetic.h"

// A comparison, giving a Bool: Numbers and Reals in any mix compare as numbers with every operator
// ('<', '>', '=', '~' for <>, '}' for >=, '{' for <=); otherwise only '=' of two Strings, FVectors,
// IVectors, Arrays or Bools, and '<>' of two Strings.
class XComparison : public XAr2 {
public:
    XComparison(char op, Expression* left, Expression* right) : XAr2(ComparisonKind, op, left, right) {}

    void Calculate() override;
    void Calc() override;
    int32_t OpClass() const override { return 2; }
    int32_t OpRank() const override { return 0; }
};

// NOT (and '!') of a Bool.
class XBool1 : public XAr1 {
public:
    explicit XBool1(Expression* operand) : XAr1(NotKind, '!', operand) {}

    void Calculate() override;
    void Calc() override;
    int32_t OpClass() const override { return 1; }
};

// AND ('&') and OR ('|') of two Bools; both operands are always evaluated.
class XBool2 : public XAr2 {
public:
    XBool2(char op, Expression* left, Expression* right) : XAr2(LogicalKind, op, left, right) {}

    void Calculate() override;
    void Calc() override;
    int32_t OpClass() const override { return 0; }
    int32_t OpRank() const override { return op() == '&' ? 3 : 2; }
};
