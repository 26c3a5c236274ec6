#pragma once

#include <span>

#include "extensions/skeleton/module_arguments.h"

// How the math functions take their arguments and give their results: the skeleton's typed
// arguments and FVector results, and the math functions' own views and Array results.
namespace movalt::numora {

using extensions::arrayArgument;
using extensions::numberArgument;
using extensions::storeValues;
using extensions::vectorArgument;
using extensions::vectorResult;

// The vector's values; empty for a vector without elements.
std::span<const double> valuesOf(const CFVector& v);

// The node's kept result as an Array (a new one when it kept something else).
CArray& arrayResult(XUserFunction* node);

}  // namespace movalt::numora
