#pragma once

#include <cstdint>
#include <span>

#include "engine/functions/native_function.h"
#include "engine/values/carray.h"
#include "engine/values/cdouble.h"
#include "engine/values/cfvector.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"

// How module callbacks take their arguments and give their results, in the form every module uses.
// An argument counts as given only when the call passed it: a parameter the call leaves out would
// otherwise keep the previous call's value and be worked on silently.
namespace movalt::extensions {

// Argument i of the call when it holds a value of that type code. Otherwise null, after "Wrong
// number of argument" when the call passed fewer arguments, or "Wrong type or number of argument"
// (naming the function) when it holds nothing or a value of another type.
CType* typedArgument(XUserFunction* node, int32_t i, int32_t typeCode);
const CFVector* vectorArgument(XUserFunction* node, int32_t i);
const CDouble* realArgument(XUserFunction* node, int32_t i);
const CLong* numberArgument(XUserFunction* node, int32_t i);
const CArray* arrayArgument(XUserFunction* node, int32_t i);
const CString* stringArgument(XUserFunction* node, int32_t i);

// The node's kept result as an FVector (a new one when it kept something else).
CFVector& vectorResult(XUserFunction* node);
// result = values (single-precision ones widened); the kept block is reused when the count stays.
void storeValues(CFVector& result, std::span<const double> values);
void storeValues(CFVector& result, std::span<const float> values);

}  // namespace movalt::extensions
