// The trigonometric and hyperbolic built-ins.
#include <cmath>

#include "runtime/builtins/direct_results.h"
#include "runtime/builtins/math.h"
#include "runtime/builtins/math/math_values.h"

namespace movalt::runtime::builtins {

namespace {

using math::MathCall;

// Arc functions take any real: beyond -1..1 they see the nearer end of that range.
double clampedToUnit(double x)
{
    // 2.5 becomes 1 and -3 becomes -1. A NaN fails the comparison and is returned as it is, so it
    // is not mistaken for an end of the range.
    if (std::fabs(x) > 1.0) return x >= 0.0 ? 1.0 : -1.0;
    return x;
}

double arcCosine(double x, MathCall& call)
{
    // The clamped value is what the library sees, so 2.5 gives acos(1) = 0 and -3 gives acos(-1),
    // which is pi. Without the clamp both would be domain errors.
    return call.library("acos", [](double v) { return std::acos(v); }, clampedToUnit(x));
}
double arcSine(double x, MathCall& call)
{
    return call.library("asin", [](double v) { return std::asin(v); }, clampedToUnit(x));
}
// Needs no clamp: the arc tangent is defined for every real, and an infinity gives plus or minus
// pi/2.
double arcTangent(double x, MathCall& call)
{
    return call.library("atan", [](double v) { return std::atan(v); }, x);
}
double cosine(double x, MathCall& call)
{
    // The std:: matters here, because the built-in named cos in this namespace takes a node and
    // would hide the library's function. An infinite x gives NaN, hence a reported domain error
    // and 0.0.
    return call.library("cos", [](double v) { return std::cos(v); }, x);
}
double sine(double x, MathCall& call)
{
    return call.library("sin", [](double v) { return std::sin(v); }, x);
}
double tangent(double x, MathCall& call)
{
    // No double equals pi/2 exactly, so near the pole the result is very large but finite and
    // raises no singularity.
    return call.library("tan", [](double v) { return std::tan(v); }, x);
}
double hyperbolicCosine(double x, MathCall& call)
{
    // Overflows for large arguments of either sign: x = 1000 gives infinity, which is reported and
    // kept.
    return call.library("cosh", [](double v) { return std::cosh(v); }, x);
}
double hyperbolicSine(double x, MathCall& call)
{
    // The sign survives an overflow: x = -1000 is reported and gives minus infinity.
    return call.library("sinh", [](double v) { return std::sinh(v); }, x);
}
double hyperbolicTangent(double x, MathCall& call)
{
    // Stays within -1..1, so it cannot overflow as the other two hyperbolic functions do.
    return call.library("tanh", [](double v) { return std::tanh(v); }, x);
}

// A y of 0 gives 0 whatever x is, below 0 included: scripts rely on it to get no angle from the
// origin, and on its 0 for the negative x axis.
double angleOf(double y, double x, MathCall& call)
{
    // Negative zero compares equal to 0 and so gives 0.0 as well. The library alone would give pi
    // for y = 0 and x = -1.
    if (y == 0.0) return 0.0;
    return call.library("atan2", [](double a, double b) { return std::atan2(a, b); }, y, x);
}

}  // namespace

int Acos(XUserFunction* node)
{
    return math::elementWise(node, "Acos", arcCosine);
}

bool AcosDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    return math::directReal(argument, result, arcCosine);
}

// Returns true for any x: the clamp leaves no domain error, and a NaN argument passes through
// unreported.
bool AcosReal(double x, double& result)
{
    return math::quietReal(x, result, arcCosine);
}

int Asin(XUserFunction* node)
{
    return math::elementWise(node, "Asin", arcSine);
}

bool AsinDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    return math::directReal(argument, result, arcSine);
}

bool AsinReal(double x, double& result)
{
    return math::quietReal(x, result, arcSine);
}

int Atan(XUserFunction* node)
{
    return math::elementWise(node, "Atan", arcTangent);
}

bool AtanDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    return math::directReal(argument, result, arcTangent);
}

bool AtanReal(double x, double& result)
{
    return math::quietReal(x, result, arcTangent);
}

int cos(XUserFunction* node)
{
    return math::elementWise(node, "Cos", cosine);
}

bool cosDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    return math::directReal(argument, result, cosine);
}

// For an infinite x this returns false and leaves NaN in result, so the caller must not use result
// without testing the return value.
bool cosReal(double x, double& result)
{
    return math::quietReal(x, result, cosine);
}

int Sin(XUserFunction* node)
{
    return math::elementWise(node, "Sin", sine);
}

bool SinDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    return math::directReal(argument, result, sine);
}

bool SinReal(double x, double& result)
{
    return math::quietReal(x, result, sine);
}

int Tan(XUserFunction* node)
{
    return math::elementWise(node, "tan", tangent);
}

bool TanDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    return math::directReal(argument, result, tangent);
}

bool TanReal(double x, double& result)
{
    return math::quietReal(x, result, tangent);
}

// An FVector of 1000, 1 and 2000 overflows twice but is reported once; both outer elements become
// infinity.
int Cosh(XUserFunction* node)
{
    return math::elementWise(node, "CosH", hyperbolicCosine);
}

bool CoshDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    return math::directReal(argument, result, hyperbolicCosine);
}

// At x = 1000 this returns false although the member would give infinity too, because the member
// also has a report to make.
bool CoshReal(double x, double& result)
{
    return math::quietReal(x, result, hyperbolicCosine);
}

int Sinh(XUserFunction* node)
{
    return math::elementWise(node, "SinH", hyperbolicSine);
}

bool SinhDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    return math::directReal(argument, result, hyperbolicSine);
}

bool SinhReal(double x, double& result)
{
    return math::quietReal(x, result, hyperbolicSine);
}

int Tanh(XUserFunction* node)
{
    return math::elementWise(node, "tanh", hyperbolicTangent);
}

bool TanhDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    return math::directReal(argument, result, hyperbolicTangent);
}

bool TanhReal(double x, double& result)
{
    return math::quietReal(x, result, hyperbolicTangent);
}

// y first, then x: two Numbers or Reals, or two FVectors of one length element by element.
int Atan2(XUserFunction* node)
{
    if (!registeredWith(node, 2)) return 1;
    MathCall call;
    CType* yArgument = passedArgument(node, 0);
    CType* xArgument = passedArgument(node, 1);
    double y = 0.0;
    double x = 0.0;
    // The two classes may differ, as with a Number y and a Real x. A number paired with a vector
    // fails here and ends as a wrong class.
    if (math::realValue(yArgument, y) && math::realValue(xArgument, x)) {
        math::giveReal(node, angleOf(y, x, call));
        return 0;
    }
    const CFVector* ys = math::fvectorValue(yArgument);
    const CFVector* xs = math::fvectorValue(xArgument);
    // Equal counts are what lets the loop below index both vectors with the n of ys.
    if (ys && xs && ys->count() == xs->count()) {
        const double* yIn = ys->elements();
        const double* xIn = xs->elements();
        const int32_t n = ys->count();
        return math::giveNewVector<CFVector>(node, n, [&](double* out) {
            for (int32_t i = 0; i < n; ++i) out[i] = angleOf(yIn[i], xIn[i], call);
        });
    }
    // Two vectors reach this point only with different lengths; any other pair left over is a
    // matter of class. Either way the result is a single Real 0.0, not a vector.
    if (ys && xs)
        math::reportWrongSize("tan2");
    else
        math::reportWrongClass("tan2");
    math::giveReal(node, 0.0);
    return 0;
}

bool Atan2Direct(XUserFunction&, const CType* const* arguments, values::ValueRef<CType>& result)
{
    double y = 0.0;
    double x = 0.0;
    // The array must hold two entries, y first. A null entry is refused by realValue, and so is a
    // vector, which is left to Atan2.
    if (!math::realValue(arguments[0], y) || !math::realValue(arguments[1], x)) return false;
    MathCall call = MathCall::quiet();
    const double angle = angleOf(y, x, call);
    // Tested before result is written, so giving up leaves it as it was.
    if (call.wouldReport()) return false;
    return giveReal(angle, result);
}

}  // namespace movalt::runtime::builtins
