#pragma once

#include <optional>
#include <string>

#include "engine/functions/native_function.h"
#include "engine/values/carray.h"

// How the dialog functions take their arguments and give their results (the skeleton's contract:
// arguments checked in order as far as they are read, results set in place).
namespace movalt::skorva {

// Argument i as a Number, String, Bool or Array; nothing after the skeleton's error report.
std::optional<int32_t> numberAt(XUserFunction* node, int32_t i);
std::optional<std::string> textAt(XUserFunction* node, int32_t i);
std::optional<bool> flagAt(XUserFunction* node, int32_t i);
CArray* arrayAt(XUserFunction* node, int32_t i);
// Argument i of any type, null after the error report when the call did not pass it.
CType* valueAt(XUserFunction* node, int32_t i);

struct Box {
    int32_t x, y, width, height;
};
// Positions and sizes go no farther than a million pixels either way: far beyond any screen, and
// near enough that a position plus a size, and what the windows compute from them, stay well
// within a Number.
constexpr int32_t largestCoordinate = 1000000;
// A position and size read from the four Number arguments starting at first, each bounded.
std::optional<Box> boxAt(XUserFunction* node, int32_t first);

// The value printed as text, at most maxLength characters (no limit for 0).
std::string printed(const CType& value, int32_t maxLength = 0);

// Procedures keep a Nil result before reading their arguments.
void keepNil(XUserFunction* node);
int giveNumber(XUserFunction* node, int32_t value);
int giveBool(XUserFunction* node, bool value);
int giveReal(XUserFunction* node, double value);
int giveText(XUserFunction* node, const std::string& value);
int giveNil(XUserFunction* node);
// The kept result as an empty Array.
CArray& arrayResult(XUserFunction* node);

}  // namespace movalt::skorva
