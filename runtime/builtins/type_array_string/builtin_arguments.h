#pragma once

#include <cstdint>

#include "engine/functions/native_function.h"

// The argument checks that every built-in of the family makes before it works.
namespace movalt::runtime::builtins {

// False after "Wrong number of argument" (naming the function) when the node was registered with
// fewer arguments than the callback needs.
bool registeredWith(XUserFunction* node, int32_t needed);
// Reports "Wrong type or number of argument" naming the function; gives 1, the failed callback's
// result.
int wrongArgument(XUserFunction* node);
// Argument i when the call has one of the class with that type code (any class for a code below
// 0); otherwise null.
CType* argumentOf(const XUserFunction* node, int32_t i, int32_t code = -1);
// Reports the engine's "out of memory" text naming the function when a value could not be made;
// gives 1.
int outOfMemory(XUserFunction* node);

}  // namespace movalt::runtime::builtins
