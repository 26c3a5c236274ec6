#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/functions/native_function.h"
#include "engine/values/cdouble.h"
#include "engine/values/cfvector.h"
#include "engine/values/clong.h"

// How the filter functions take their arguments and give their result. An argument counts as
// given only when the call passed it: a parameter the call leaves out would otherwise keep the
// previous call's value and filter with it silently.
namespace movalt::sivrel {

// Argument i of the call as an FVector, a Real or a Number; null after "Wrong number of argument"
// when the call passed fewer arguments, or "Wrong type or number of argument" (naming the function)
// when it has another type.
const CFVector* vectorArgument(XUserFunction* node, int32_t i);
const CDouble* realArgument(XUserFunction* node, int32_t i);
const CLong* numberArgument(XUserFunction* node, int32_t i);

// The missing-sample marker of the in-place filters, argument i: the value of a Number or a Real,
// 0 for any other type; false after "Wrong number of argument" (naming the function) when the call
// did not pass it.
bool markerArgument(XUserFunction* node, int32_t i, float& marker);
// SplineOffset's marker: the numeric value of any argument.
bool anyMarkerArgument(XUserFunction* node, int32_t i, float& marker);

// The node's kept result as an FVector (a new one when it kept something else).
CFVector& vectorResult(XUserFunction* node);
// The vector's values in single precision, the precision of the signal routines.
std::vector<float> singlePrecision(const CFVector& v);
// result = the samples, widened; the kept block is reused when the count stays.
void storeSamples(CFVector& result, std::span<const float> samples);

}  // namespace movalt::sivrel
