#pragma once

#include "engine/tree/expression.h"

// A set literal, {a, b, ...}: an Array of its element values, refreshed in place when it is evaluated
// again with as many elements.
class XSet : public Expression {
public:
    // Never passed by reference.
    XSet() : Expression(SetKind) { neverByReference(); }

    void Calculate() override;
    void Calc() override;
    bool givesTemporary() const override { return true; }
    void print(std::ostream& os) const override;
};
