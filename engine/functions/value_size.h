#pragma once

#include <cstdint>

#include "engine/values/ctype.h"

namespace movalt::functions {

// The size of a value as SizeOf gives it: its elements, bytes or fields; a Nil holds nothing, though
// its binary form takes a byte.
inline int32_t sizeOfValue(const CType& v)
{
    return v.TypeCode() == CType::NilCode ? 0 : v.size();
}
// That size as a native's number form (see XUserFunction::NumberForm): SizeOf's. Forms that meet it
// know what it computes, as a character function's guard testing its position against the size of
// the text it reads (see CharacterFunction).
bool valueSizeNumber(const CType* const* arguments, int32_t& number);

}  // namespace movalt::functions
