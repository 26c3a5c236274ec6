// Float and Integer: between Numbers and Reals, and between IVectors and FVectors.
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "platform/arithmetic.h"
#include "runtime/builtins/direct_results.h"
#include "runtime/builtins/math.h"
#include "runtime/builtins/math/math_values.h"

namespace movalt::runtime::builtins {

// A Number or Real gives a Real, an IVector a new FVector. Any other class leaves the kept Real as
// the previous call left it.
int Float(XUserFunction* node)
{
    if (!registeredWith(node, 1)) return 1;
    CType* argument = passedArgument(node, 0);
    double x = 0.0;
    if (math::realValue(argument, x)) {
        math::giveReal(node, x);
        return 0;
    }
    if (const CIVector* source = math::ivectorValue(argument)) {
        const int32_t* in = source->elements();
        const int32_t n = source->count();
        return math::giveNewVector<CFVector>(node, n, [&](double* out) {
            for (int32_t i = 0; i < n; ++i) out[i] = in[i];
        });
    }
    math::reportWrongClass("Float");
    node->ResultAs<CDouble>(CType::RealCode);
    return 0;
}

// Reals are cut toward zero; one beyond the 32-bit range (or NaN) becomes INT32_MIN. A Number or Real
// gives a Number, an IVector or FVector a new IVector, any other class 0.
int Integer(XUserFunction* node)
{
    if (!registeredWith(node, 1)) return 1;
    CType* argument = passedArgument(node, 0);
    double x = 0.0;
    if (math::realValue(argument, x)) {
        node->ResultAs<CLong>(CType::NumberCode).setValue(platform::truncToInt32(x));
        return 0;
    }
    if (const CFVector* source = math::fvectorValue(argument)) {
        const double* in = source->elements();
        const int32_t n = source->count();
        return math::giveNewVector<CIVector>(node, n, [&](int32_t* out) {
            for (int32_t i = 0; i < n; ++i) out[i] = platform::truncToInt32(in[i]);
        });
    }
    if (const CIVector* source = math::ivectorValue(argument)) {
        const int32_t* in = source->elements();
        const int32_t n = source->count();
        return math::giveNewVector<CIVector>(node, n, [&](int32_t* out) {
            for (int32_t i = 0; i < n; ++i) out[i] = in[i];
        });
    }
    math::reportWrongClass("Integer");
    node->ResultAs<CLong>(CType::NumberCode).setValue(0);
    return 0;
}

bool IntegerDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    double x = 0.0;
    return math::realValue(&argument, x) && giveNumber(platform::truncToInt32(x), result);
}

}  // namespace movalt::runtime::builtins
