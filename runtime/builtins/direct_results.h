#pragma once

#include <cstdint>
#include <string_view>

#include "engine/functions/native_function.h"
#include "engine/operators/numeric_form.h"

// How a built-in's direct form gives its value: as the call takes the Number, Real or text String
// that the callback would have kept as its result.
namespace movalt::runtime::builtins {

// Into the Number the call holds, else as a new one.
inline bool giveNumber(int32_t n, values::ValueRef<CType>& result)
{
    operators::storeNumeric(result, {false, n, 0.0});
    return true;
}

// Into the Real the call holds, else as a new one (a Real's copy has neither name nor flag).
inline bool giveReal(double x, values::ValueRef<CType>& result)
{
    operators::storeNumeric(result, {true, 0, x});
    return true;
}

// A text String of the callback's, of a text that holds no NUL: taken into a text String of the
// same size, or into one that nothing else holds, it leaves that String holding the text, so the
// text is written there at once; a call without a value takes a new String of it, as the copy of the
// callback's kept String would be; otherwise the native's kept String takes it and the call takes
// that.
bool giveText(XUserFunction& native, std::string_view text, values::ValueRef<CType>& result);

}  // namespace movalt::runtime::builtins
