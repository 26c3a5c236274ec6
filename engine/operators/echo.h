#pragma once

#include "engine/tree/expression.h"

// PRINT: the printed text of each item in turn (at most 1023 characters each) goes to the host's
// output window, without separators; ENDL items supply the line ends.
class XEcho : public Expression {
public:
    XEcho() : Expression(EchoKind) {}

    void Calculate() override;
    void Calc() override;
    // "PRINT a,b".
    void print(std::ostream& os) const override;
};
