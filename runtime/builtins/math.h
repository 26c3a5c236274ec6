#pragma once

#include "engine/functions/native_function.h"

// The math built-ins. Most work on a Number or a Real (giving a Real) and element by element on an
// FVector (giving a new FVector); Float and Integer convert between the number and vector classes.
// An argument of a class a member does not take is no error: the call succeeds with 0.0 or 0.
// Errors of the C library go to the engine's math-error handler. Each returns 0, or 1 after
// reporting why the call failed.
namespace movalt::runtime::builtins {

// Trigonometric and hyperbolic functions, in radians.
int Acos(XUserFunction* node);
int Asin(XUserFunction* node);
int Atan(XUserFunction* node);
int Atan2(XUserFunction* node);
int cos(XUserFunction* node);
int Sin(XUserFunction* node);
int Tan(XUserFunction* node);
int Cosh(XUserFunction* node);
int Sinh(XUserFunction* node);
int Tanh(XUserFunction* node);

// Powers, roots and logarithms.
int Exp(XUserFunction* node);
int Log(XUserFunction* node);
int Log10(XUserFunction* node);
int Pow(XUserFunction* node);
int Sqrt(XUserFunction* node);

// Magnitude and rounding.
int Abs(XUserFunction* node);
int Ceil(XUserFunction* node);
int Floor(XUserFunction* node);
int Round(XUserFunction* node);

// Remainders.
int Fmod(XUserFunction* node);
int Mod(XUserFunction* node);

// Conversions between the number and vector classes.
int Float(XUserFunction* node);
int Integer(XUserFunction* node);

}  // namespace movalt::runtime::builtins
