#include "engine/operators/echo.h"

#include <ostream>

#include "engine/output_window.h"
#include "engine/values/cnil.h"

void XEcho::Calculate()
{
    calculateAs(*this);
}

void XEcho::Calc()
{
    markPosition();
    movalt::values::ValueRef<CType>& own = valueRef();
    if (!own) own = movalt::values::makeValue<CNil>();
    char text[1024];
    for (const Expression* item : children()) {
        if (!item->value()) continue;
        item->value()->printstr(text, sizeof text);
        InsertBuffer(text);
    }
}

void XEcho::print(std::ostream& os) const
{
    os << "PRINT ";
    for (int32_t i = 0; i < count(); ++i) {
        if (i > 0) os << ',';
        child(i)->print(os);
    }
}
