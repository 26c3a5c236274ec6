#pragma once

#include "engine/functions/native_function.h"

// The math built-ins. Most work on a Number or a Real (giving a Real) and element by element on an
// FVector (giving a new FVector); Float and Integer convert between the number and vector classes.
// An argument of a class a member does not take is no error: the call succeeds with 0.0 or 0.
// Errors of the C library go to the engine's math-error handler. Each returns 0, or 1 after
// reporting why the call failed. A member's direct form (see XUserFunction::Direct) gives what the
// member gives for a Number or a Real that raises no error, and its real form (XUserFunction::RealForm)
// that Real without a value made.
namespace movalt::runtime::builtins {

// Trigonometric and hyperbolic functions, in radians.
int Acos(XUserFunction* node);
bool AcosDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool AcosReal(double x, double& result);
int Asin(XUserFunction* node);
bool AsinDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool AsinReal(double x, double& result);
int Atan(XUserFunction* node);
bool AtanDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool AtanReal(double x, double& result);
int Atan2(XUserFunction* node);
// Atan2's direct form (see XUserFunction::DirectOfSeveral): the angle of two Numbers or Reals.
bool Atan2Direct(XUserFunction& native, const CType* const* arguments, movalt::values::ValueRef<CType>& result);
int cos(XUserFunction* node);
bool cosDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool cosReal(double x, double& result);
int Sin(XUserFunction* node);
bool SinDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool SinReal(double x, double& result);
int Tan(XUserFunction* node);
bool TanDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool TanReal(double x, double& result);
int Cosh(XUserFunction* node);
bool CoshDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool CoshReal(double x, double& result);
int Sinh(XUserFunction* node);
bool SinhDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool SinhReal(double x, double& result);
int Tanh(XUserFunction* node);
bool TanhDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool TanhReal(double x, double& result);

// Powers, roots and logarithms.
int Exp(XUserFunction* node);
bool ExpDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool ExpReal(double x, double& result);
int Log(XUserFunction* node);
bool LogDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool LogReal(double x, double& result);
int Log10(XUserFunction* node);
bool Log10Direct(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool Log10Real(double x, double& result);
int Pow(XUserFunction* node);
int Sqrt(XUserFunction* node);
bool SqrtDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool SqrtReal(double x, double& result);

// Magnitude and rounding.
int Abs(XUserFunction* node);
bool AbsDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool AbsReal(double x, double& result);
int Ceil(XUserFunction* node);
bool CeilDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool CeilReal(double x, double& result);
int Floor(XUserFunction* node);
bool FloorDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool FloorReal(double x, double& result);
int Round(XUserFunction* node);
bool RoundDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
bool RoundReal(double x, double& result);

// Remainders.
int Fmod(XUserFunction* node);
int Mod(XUserFunction* node);

// Conversions between the number and vector classes.
int Float(XUserFunction* node);
int Integer(XUserFunction* node);
bool IntegerDirect(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);

}  // namespace movalt::runtime::builtins
