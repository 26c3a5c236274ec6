/*
 * Prints constants as the program's text spells them: quotes are added around a String only here,
 * and a line end shows its keyword.
 */
#include "engine/operators/constants.h"

#include <ostream>

#include "engine/values/cstring.h"

void XImmediate::print(std::ostream& os) const
{
    const CType* v = value();
    if (v && v->TypeCode() == CType::StringCode) {
        os << '\'';
        v->print(os);
        os << '\'';
    } else {
        printValue(os);
    }
}

XEndl::XEndl() : XImmediate(movalt::values::makeValue<CString>(std::string_view("\r\n"))) {}

void XEndl::print(std::ostream& os) const
{
    os << "ENDL";
}
