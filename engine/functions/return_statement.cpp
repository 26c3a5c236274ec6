#include "engine/functions/return_statement.h"

#include <ostream>

#include "engine/functions/function.h"
#include "engine/tree/value_assignment.h"
#include "engine/values/cbool.h"

XReturn::XReturn(Expression* value) : Expression(value ? ReturnKind : VariableKind)
{
    if (value) Add(value);
}

void XReturn::Calculate()
{
    calculateAs(*this);
}

void XReturn::Calc()
{
    markPosition();
    flags |= ReturnFlag;
    if (count() == 0) {
        if (!value_) value_ = movalt::values::makeValue<CBool>(1);
    } else {
        movalt::tree::assignFromNode(value_, *child(0));
    }
    if (XFunction* enclosing = function()) enclosing->receiveResult(value_.get());
}

XFunction* XReturn::function()
{
    if (!functionKnown_) {
        function_ = GetFunction();
        functionKnown_ = true;
    }
    return function_;
}

void XReturn::Link()
{
    XFunction* function = GetFunction();
    if (function && function->isProcedure() == (count() == 0)) return;
    if (function) function->mark(WrongReturn, *this);
}

void XReturn::print(std::ostream& os) const
{
    os << "RETURN line = " << GetLine() << " : ";
    if (count() > 0) {
        os << ' ';
        child(0)->print(os);
    }
}
