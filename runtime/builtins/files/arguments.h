#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/values/ctype.h"

class CArray;
class XUserFunction;

// What the file built-ins share: their typed arguments and their kept results.
namespace movalt::runtime::builtins::files {

// The text of a String argument, null when argument i is no String.
const char* textArgument(const XUserFunction* node, int32_t i);
// The text of a String argument as a path: '\' separators become '/'. Empty when it is no String.
std::string pathArgument(const XUserFunction* node, int32_t i);
// The value of a Number argument; false when argument i is no Number.
bool numberArgument(const XUserFunction* node, int32_t i, int32_t& value);

// A folder as the folder getters give it: ending in '/'.
std::string withFinalSeparator(std::string folder);

// The kept result changed in place, or replaced by a value of that class.
void giveText(XUserFunction* node, std::string_view text);
void giveBool(XUserFunction* node, bool value);
void giveNumber(XUserFunction* node, int32_t value);
// The kept Array, emptied (a new one when the kept value is no Array).
CArray& giveEmptyArray(XUserFunction* node);

}  // namespace movalt::runtime::builtins::files
