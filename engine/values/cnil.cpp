#include "engine/values/cnil.h"

#include <ostream>

#include "platform/text.h"

CNil& CNil::operator=(const CType& v)
{
    CType::operator=(v);
    return *this;
}

movalt::values::ValueRef<CType> CNil::copy() const
{
    auto result = movalt::values::makeValue<CNil>();
    result->takeNameAndFlag(*this);
    return result;
}

void CNil::print(std::ostream& os) const
{
    os << "NIL";
}

void CNil::printstr(char* buffer, int max) const
{
    movalt::platform::copyBounded(buffer, max > 0 ? static_cast<size_t>(max) : 0, "NIL");
}

bool CNil::SetAutoVal(const movalt::automation::Variant&)
{
    return true;
}
