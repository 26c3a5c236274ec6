#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/values/ctype.h"
#include "runtime/builtins/callback_contract.h"

class CArray;
class XUserFunction;

// What the data-file built-ins share: their argument checks and messages, and their typed reads.
namespace movalt::runtime::builtins::data_file {

using builtins::wrongArgument;
// "Wrong number of argument" without the built-in's name; 1.
int wrongCount(XUserFunction* node);

// 0 when the node was registered with at least `count` arguments and each of them has exactly the
// type code given (a code below 0 accepts any value); otherwise the matching message and 1.
int checkArguments(XUserFunction* node, std::initializer_list<int32_t> types);

// A frame given as any value, by its numeric value truncated toward zero. A missing one is reported
// with the built-in's name (false).
bool frameArgument(XUserFunction* node, int32_t& frame);

int32_t numberArgument(const XUserFunction* node, int32_t i);
double realArgument(const XUserFunction* node, int32_t i);
// The text of a String argument as the script wrote it.
std::string textArgument(const XUserFunction* node, int32_t i);
// The text of a String argument, its '\' separators as '/'.
std::string pathArgument(const XUserFunction* node, int32_t i);

// The kept result set to a value of that type.
void setBool(XUserFunction* node, bool value);
void setNumber(XUserFunction* node, int32_t value);
void setReal(XUserFunction* node, double value);
void setText(XUserFunction* node, std::string_view text);
// The kept Array result, emptied, for the caller to fill.
CArray& emptyArrayResult(XUserFunction* node);
// A procedure's result: Nil.
void setNil(XUserFunction* node);

}  // namespace movalt::runtime::builtins::data_file
