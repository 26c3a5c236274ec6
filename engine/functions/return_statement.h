#pragma once

#include "engine/tree/expression.h"

class XFunction;

// RETURN, with or without a value: delivers the result to the enclosing function and leaves every
// enclosing block and loop of it (the call clears the flag).
class XReturn : public Expression {
public:
    // value may be null.
    explicit XReturn(Expression* value);

    void Calculate() override;
    void Calc() override;
    // RETURN with a value belongs in a function, without one in a procedure.
    void Link() override;
    // "RETURN line = 12 :  value".
    void print(std::ostream& os) const override;

private:
    // The fast path of a numeric result; false (nothing done) when the general path is needed.
    bool returnNumeric();
    // Whether the fast path may take the returned expression (found once).
    bool numericChild();
    enum class Shape : uint8_t { Unknown, Numeric, Other };
    Shape shape_ = Shape::Unknown;
    // The enclosing function (null outside any), found once.
    XFunction* function();
    bool functionKnown_ = false;
    XFunction* function_ = nullptr;
};
