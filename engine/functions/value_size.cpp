#include "engine/functions/value_size.h"

#include "engine/values/ctype.h"

namespace movalt::functions {

int32_t sizeOfValue(const CType& v)
{
    return v.TypeCode() == CType::NilCode ? 0 : v.size();
}

bool valueSizeNumber(const CType* const* arguments, int32_t& number)
{
    number = sizeOfValue(*arguments[0]);
    return true;
}

}  // namespace movalt::functions
