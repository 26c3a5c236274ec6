// Magnitude and rounding.
#include <cmath>

#include "platform/arithmetic.h"
#include "runtime/builtins/math.h"
#include "runtime/builtins/math/math_values.h"

namespace movalt::runtime::builtins {

namespace {

using math::MathCall;

double magnitude(double x, MathCall&)
{
    return std::fabs(x);
}

double ceiling(double x, MathCall&)
{
    return std::ceil(x);
}

double floorOf(double x, MathCall&)
{
    return std::floor(x);
}

// Halves go toward minus infinity (2.5 gives 2, -2.5 gives -3). The integral neighbours pass
// through 32-bit integers, as scripts have always had them: beyond that range (and for NaN) both
// are INT32_MIN.
double roundedHalfDown(double x, MathCall&)
{
    const int32_t below = platform::truncToInt32(std::floor(x));
    const int32_t above = platform::truncToInt32(std::ceil(x));
    return static_cast<double>(below) + 0.5 >= x ? below : above;
}

}  // namespace

int Abs(XUserFunction* node)
{
    return math::elementWise(node, "ABS", magnitude);
}

int Ceil(XUserFunction* node)
{
    return math::elementWise(node, "Ceil", ceiling);
}

int Floor(XUserFunction* node)
{
    return math::elementWise(node, "Floor", floorOf);
}

int Round(XUserFunction* node)
{
    return math::elementWise(node, "Round", roundedHalfDown);
}

}  // namespace movalt::runtime::builtins
