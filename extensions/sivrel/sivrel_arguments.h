#pragma once

#include <cstdint>
#include <vector>

#include "extensions/skeleton/module_arguments.h"

// How the filter functions take their arguments and give their result: the skeleton's typed
// arguments and FVector results, and the filters' own marker argument and sample precision.
namespace movalt::sivrel {

using extensions::numberArgument;
using extensions::realArgument;
using extensions::storeValues;
using extensions::vectorArgument;
using extensions::vectorResult;

// The missing-sample marker of the in-place filters, argument i: the value of a Number or a Real,
// 0 for any other type; false after "Wrong number of argument" (naming the function) when the call
// did not pass it.
bool markerArgument(XUserFunction* node, int32_t i, float& marker);
// SplineOffset's marker: the numeric value of any argument.
bool anyMarkerArgument(XUserFunction* node, int32_t i, float& marker);

// The vector's values in single precision, the precision of the signal routines.
std::vector<float> singlePrecision(const CFVector& v);

}  // namespace movalt::sivrel
