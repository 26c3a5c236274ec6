#pragma once

#include <cstdint>
#include <span>

#include "engine/functions/native_function.h"
#include "engine/values/carray.h"
#include "engine/values/cfvector.h"
#include "engine/values/clong.h"

// How the math functions take their arguments and give their results. An argument counts as given
// only when the call passed it: a parameter the call leaves out would otherwise keep the previous
// call's value.
namespace movalt::numora {

// Argument i of the call as an Array, an FVector or a Number; null after "Wrong number of argument"
// when the call passed fewer arguments, or "Wrong type or number of argument" (naming the function)
// when it has another type.
const CArray* arrayArgument(XUserFunction* node, int32_t i);
const CFVector* vectorArgument(XUserFunction* node, int32_t i);
const CLong* numberArgument(XUserFunction* node, int32_t i);

// The vector's values; empty for a vector without elements.
std::span<const double> valuesOf(const CFVector& v);

// The node's kept result as an FVector or an Array (a new one when it kept something else).
CFVector& vectorResult(XUserFunction* node);
CArray& arrayResult(XUserFunction* node);
// result = values; the kept block is reused when the count stays.
void storeValues(CFVector& result, std::span<const double> values);

}  // namespace movalt::numora
