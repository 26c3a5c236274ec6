#pragma once

#include "engine/values/ctype.h"

namespace movalt::automation {
class Variant;
}

namespace movalt::values {

// The script value of an automation value, by its type: a text becomes a String; an integer a
// Number (a Real when it does not fit 32 bits); VT_R4, VT_R8 and VT_CY a Real; VT_BOOL a Bool of 0
// or 1; VT_DATE a Date; an array an Array (CArray::SetAutoVal); anything else (empty, null, error
// codes, objects) Nil.
ValueRef<CType> valueFromVariant(const automation::Variant& v);

}  // namespace movalt::values
