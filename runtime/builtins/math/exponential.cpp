// Powers, roots and logarithms.
#include <cmath>

#include "runtime/builtins/math.h"
#include "runtime/builtins/math/math_values.h"

namespace movalt::runtime::builtins {

namespace {

using math::MathCall;

double exponential(double x, MathCall& call)
{
    return call.library("exp", [](double v) { return std::exp(v); }, x);
}

// Below 0 the logarithm is 0 and the user is told with a box even outside check mode; 0 itself is
// the library's singularity.
double naturalLogarithm(double x, MathCall& call)
{
    if (x < 0.0) {
        call.logDomainError();
        return 0.0;
    }
    return call.library("log", [](double v) { return std::log(v); }, x);
}

double decimalLogarithm(double x, MathCall& call)
{
    return call.library("log10", [](double v) { return std::log10(v); }, x);
}

double power(double x, double y, MathCall& call)
{
    return call.library("pow", [](double a, double b) { return std::pow(a, b); }, x, y);
}

double squareRoot(double x, MathCall& call)
{
    return call.library("sqrt", [](double v) { return std::sqrt(v); }, x);
}

// A negative Number or Real has the root 0 quietly.
double squareRootOfNumber(double x, MathCall& call)
{
    return x < 0.0 ? 0.0 : squareRoot(x, call);
}

// In a vector only zeros are spared the library: a negative element is its domain error.
double squareRootOfElement(double x, MathCall& call)
{
    return x == 0.0 ? 0.0 : squareRoot(x, call);
}

}  // namespace

int Exp(XUserFunction* node)
{
    return math::elementWise(node, "Exp", exponential);
}

bool ExpDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    return math::directReal(argument, result, exponential);
}

bool ExpReal(double x, double& result)
{
    return math::quietReal(x, result, exponential);
}

int Log(XUserFunction* node)
{
    return math::elementWise(node, "Log", naturalLogarithm);
}

bool LogDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    return math::directReal(argument, result, naturalLogarithm);
}

bool LogReal(double x, double& result)
{
    return math::quietReal(x, result, naturalLogarithm);
}

int Log10(XUserFunction* node)
{
    return math::elementWise(node, "Log10", decimalLogarithm);
}

bool Log10Direct(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    return math::directReal(argument, result, decimalLogarithm);
}

bool Log10Real(double x, double& result)
{
    return math::quietReal(x, result, decimalLogarithm);
}

int Sqrt(XUserFunction* node)
{
    return math::elementWise(node, "SQRT", squareRootOfNumber, squareRootOfElement);
}

bool SqrtDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    return math::directReal(argument, result, squareRootOfNumber);
}

bool SqrtReal(double x, double& result)
{
    return math::quietReal(x, result, squareRootOfNumber);
}

// A Number or Real to a Number or Real power, or each element of an FVector to that power.
int Pow(XUserFunction* node)
{
    if (!registeredWith(node, 2)) return 1;
    MathCall call;
    CType* base = passedArgument(node, 0);
    double y = 0.0;
    if (!math::realValue(passedArgument(node, 1), y)) {
        math::reportWrongClass("pow");
        math::giveReal(node, 0.0);
        return 0;
    }
    double x = 0.0;
    if (math::realValue(base, x)) {
        math::giveReal(node, power(x, y, call));
        return 0;
    }
    if (const CFVector* bases = math::fvectorValue(base)) {
        const double* in = bases->elements();
        const int32_t n = bases->count();
        return math::giveNewVector<CFVector>(node, n, [&](double* out) {
            for (int32_t i = 0; i < n; ++i) out[i] = power(in[i], y, call);
        });
    }
    math::reportWrongClass("pow");
    math::giveReal(node, 0.0);
    return 0;
}

}  // namespace movalt::runtime::builtins
