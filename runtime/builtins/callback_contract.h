#pragma once

#include <string>

#include "engine/functions/native_function.h"
#include "engine/values/cnil.h"

// What every built-in callback does the same way: report a missing or unsuitable argument, and
// give a procedure its Nil result.
namespace movalt::runtime::builtins {

// "Wrong type or number of argument" naming the function; returns 1, the failed call.
int wrongArgument(XUserFunction* node);
// "Wrong number of argument" naming the function; returns false.
bool tooFewRegistered(XUserFunction* node);
// False after "Wrong number of argument" (naming the function) when the node was registered with
// fewer arguments than the callback needs. Inline, as argumentOf: every built-in call asks.
inline bool registeredWith(XUserFunction* node, int32_t needed)
{
    return node->ArgCount() >= needed || tooFewRegistered(node);
}
// Reports the engine's "out of memory" text naming the function when a value could not be made;
// gives 1.
int outOfMemory(XUserFunction* node);
// Argument i when it holds a value of the class with that type code (any class for a code below 0);
// otherwise null. Unlike passedArgument, an argument the call left out gives what the node holds
// for it (Nil before the first call).
inline CType* argumentOf(const XUserFunction* node, int32_t i, int32_t code = -1)
{
    CType* argument = node->Arg(i);
    if (!argument || (code >= 0 && argument->TypeCode() != code)) return nullptr;
    return argument;
}
// Argument index when the call passed it, else null: a built-in never works on a value left from
// an earlier call at the same place.
CType* passedArgument(XUserFunction* node, int32_t index);
// The passed argument when it is of that type code, else null.
CType* argumentOfType(XUserFunction* node, int32_t index, int32_t typeCode);
// Procedures give Nil unless they keep a value already.
void giveNil(XUserFunction* node);
// The printed form of a value, at most maxLength characters.
std::string printedText(const CType& value, int maxLength);

}  // namespace movalt::runtime::builtins
