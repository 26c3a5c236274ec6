#include "engine/functions/value_size.h"

namespace movalt::functions {

bool valueSizeNumber(const CType* const* arguments, int32_t& number)
{
    number = sizeOfValue(*arguments[0]);
    return true;
}

}  // namespace movalt::functions
