#pragma once

#include "engine/tree/expression.h"

// A constant of the program: a number, real, string, TRUE, FALSE or NIL literal. Its value never
// changes, so it lives in the node, also in a function.
class XImmediate : public Expression {
public:
    explicit XImmediate(movalt::values::ValueRef<CType> constant) : Expression(ImmediateKind)
    {
        valueRef() = std::move(constant);
        setConstant();
    }

    void Calculate() override {}
    bool holdsValue() const override { return false; }
    // A String between single quotes, anything else as its value prints.
    void print(std::ostream& os) const override;
};

// ENDL: a line end in output.
class XEndl : public XImmediate {
public:
    XEndl();
    void print(std::ostream& os) const override;
};
