#pragma once

#include <cstdint>

#include "engine/values/value_ref.h"

class CType;

namespace movalt::automation {
class Variant;
}

namespace movalt::automation_client {

// What a method returns, as the call by name chooses its operation: 0 nothing, 1 Bool, 2 integer,
// 3 real, 4 string, 5 any value, 6 object; -1 for a result that cannot be called by name.
int32_t returnKind(uint16_t resultType);

// The script value of an automation result whose type the caller does not know: arrays (and
// every flagged type) an Array, texts a String, 16- and 32-bit integers and bytes a Number, reals a
// Real, booleans a Bool of 1 or 0, and everything else (empty, objects, dates, currency) Nil.
values::ValueRef<CType> resultValue(const automation::Variant& result);

}  // namespace movalt::automation_client
