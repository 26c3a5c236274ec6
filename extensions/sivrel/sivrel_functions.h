#pragma once

#include "engine/functions/native_function.h"

// The filter module's script functions over FVectors. Each works on a single-precision copy of its
// vector with the library's signal routines and keeps its answer as the node's FVector result; the
// argument vector is never changed. A routine that refuses its input leaves the copy as it was,
// except for CubicSpline and CubicInterpolate, which then give an empty FVector.
namespace movalt::sivrel {

// Transforms and resampling: FFT(v), InvFFT(v), SplineOffset(v, shift, marker),
// CubicInterpolate(v, fs, m).
int FFT(XUserFunction* node);
int InvFFT(XUserFunction* node);
int SplineOffset(XUserFunction* node);
int CubicInterpolate(XUserFunction* node);

// In-place conditioning of a copy; the last argument is the missing-sample marker.
// GCV(v, fs, ider, marker), CubicSpline(v, maxMissing, marker), ButterworthFilter(v, fs, fc,
// marker), AverageFilter(v, fs, fc, marker), and (v, fs, marker) for the others.
int GCV(XUserFunction* node);
int CubicSpline(XUserFunction* node);
int ButterworthFilter(XUserFunction* node);
int AverageFilter(XUserFunction* node);
int Euler(XUserFunction* node);
int Trapeze(XUserFunction* node);
int Simpson(XUserFunction* node);
int Differentiate(XUserFunction* node);
int SplineDiff(XUserFunction* node);

}  // namespace movalt::sivrel
