#pragma once

#include "engine/tree/expression.h"

// A set literal, {a, b, ...}: an Array of its element values, refreshed in place when it is evaluated
// again with as many elements.
class XSet : public Expression {
public:
    XSet() : Expression(SetKind) {}

    void Calculate() override;
    void Calc() override;
    bool givesTemporary() const override { return true; }
    // Never passed by reference.
    int32_t ByRef(int32_t) override { return -1; }
    void print(std::ostream& os) const override;
};
