#include "engine/operators/constants.h"

#include <ostream>

#include "engine/values/cstring.h"

void XImmediate::print(std::ostream& os) const
{
    if (value_ && value_->TypeCode() == CType::StringCode) {
        os << '\'';
        value_->print(os);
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
