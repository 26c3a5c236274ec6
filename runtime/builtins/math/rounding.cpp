// Magnitude and rounding.
#include <cmath>

#include "platform/arithmetic.h"
#include "runtime/builtins/math.h"
#include "runtime/builtins/math/math_values.h"

namespace movalt::runtime::builtins {

namespace {

using math::MathCall;

// None of the four operations here uses its MathCall, so NaN and infinity pass through unreported
// and the real forms below return true for any x.
double magnitude(double x, MathCall&)
{
    return std::fabs(x);
}

double ceiling(double x, MathCall&)
{
    return std::ceil(x);
}

// Rounds toward minus infinity, so -2.1 gives -3.0, where Integer's cut toward zero gives -2.
double floorOf(double x, MathCall&)
{
    return std::floor(x);
}

double roundedHalfDown(double x, MathCall&)
{
    return platform::roundHalfDown(x);
}

}  // namespace

// A Number comes back as a Real, so INT32_MIN has a magnitude too: 2147483648.0, which no 32-bit
// Number could hold.
int Abs(XUserFunction* node)
{
    return math::elementWise(node, "ABS", magnitude);
}

bool AbsDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    return math::directReal(argument, result, magnitude);
}

bool AbsReal(double x, double& result)
{
    return math::quietReal(x, result, magnitude);
}

// The result stays a Real even though it is whole: 2.1 gives 3.0 and -2.1 gives -2.0.
int Ceil(XUserFunction* node)
{
    return math::elementWise(node, "Ceil", ceiling);
}

bool CeilDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    return math::directReal(argument, result, ceiling);
}

bool CeilReal(double x, double& result)
{
    return math::quietReal(x, result, ceiling);
}

int Floor(XUserFunction* node)
{
    return math::elementWise(node, "Floor", floorOf);
}

bool FloorDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    return math::directReal(argument, result, floorOf);
}

bool FloorReal(double x, double& result)
{
    return math::quietReal(x, result, floorOf);
}

// The same operation serves a single value and the elements of a vector, so both treat halves
// alike.
int Round(XUserFunction* node)
{
    return math::elementWise(node, "Round", roundedHalfDown);
}

bool RoundDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    return math::directReal(argument, result, roundedHalfDown);
}

bool RoundReal(double x, double& result)
{
    return math::quietReal(x, result, roundedHalfDown);
}

}  // namespace movalt::runtime::builtins
