#pragma once

#include "engine/functions/call.h"
#include "engine/variables/symbol_list.h"

// A call by a name computed at run time, &(name)(arguments): the name must be a String naming a
// script function (natives are not found). Its failures are shown in a box of their own that names
// the line and column.
class XDynamic : public XCall {
public:
    XDynamic(Expression* name, const SymbolList<LexFunc>& functions);

    void Calculate() override;
    void Calc() override;
    // Before and after itself, the name expression.
    void Recursion(const std::function<void(Expression&)>& visit, bool preorder) override;
    // "&(name)(a,b)".
    void print(std::ostream& os) const override;

private:
    void failInBox(const char* message, const std::string& text);

    Expression* name_;
    const SymbolList<LexFunc>& functions_;
};
