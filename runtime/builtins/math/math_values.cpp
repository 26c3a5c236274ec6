/*
 * Reads the arguments and stores the results of the math built-ins. elementWise tries its argument
 * as a number, then as an FVector, and otherwise gives 0.0. directReal runs the same kind of
 * operation through a quiet MathCall and stores a value only when nothing would be reported.
 */
#include "runtime/builtins/math/math_values.h"

#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "runtime/builtins/direct_results.h"

namespace movalt::runtime::builtins::math {

bool realValue(const CType* value, double& x)
{
    if (!value) return false;
    if (value->TypeCode() == CType::NumberCode) {
        x = static_cast<const CLong*>(value)->value();
        return true;
    }
    if (value->TypeCode() == CType::RealCode) {
        x = static_cast<const CDouble*>(value)->value();
        return true;
    }
    return false;
}

CFVector* fvectorValue(CType* value)
{
    if (!value || value->TypeCode() != CType::FVectorCode) return nullptr;
    auto* vector = static_cast<CFVector*>(value);
    // A vector is locked for its whole life; locking again only makes sure of the elements.
    vector->Lock();
    return vector;
}

CIVector* ivectorValue(CType* value)
{
    if (!value || value->TypeCode() != CType::IVectorCode) return nullptr;
    auto* vector = static_cast<CIVector*>(value);
    vector->Lock();
    return vector;
}

void giveReal(XUserFunction* node, double value)
{
    node->ResultAs<CDouble>(CType::RealCode).setValue(value);
}

int elementWise(XUserFunction* node, const char* tag, RealOperation operation, RealOperation elementOperation)
{
    if (!registeredWith(node, 1)) return 1;
    // Shared by reference with the fill below, so the once-per-call limit on reports covers the
    // whole vector.
    MathCall call;
    CType* argument = passedArgument(node, 0);
    double x = 0.0;
    if (realValue(argument, x)) {
        giveReal(node, operation(x, call));
        return 0;
    }
    if (const CFVector* source = fvectorValue(argument)) {
        // For Sqrt the two differ: a Number -4 gives 0 unreported, an element -4 also gives 0 but
        // as a reported domain error.
        const RealOperation each = elementOperation ? elementOperation : operation;
        const double* in = source->elements();
        const int32_t n = source->count();
        return giveNewVector<CFVector>(node, n, [&](double* out) {
            for (int32_t i = 0; i < n; ++i) out[i] = each(in[i], call);
        });
    }
    reportWrongClass(tag);
    giveReal(node, 0.0);
    return 0;
}

bool directReal(const CType& argument, values::ValueRef<CType>& result, RealOperation operation)
{
    double x = 0.0;
    if (!realValue(&argument, x)) return false;
    double y = 0.0;
    // Giving up here leaves result untouched, since y is still a local.
    if (!quietReal(x, y, operation)) return false;
    // The qualifier picks the function that fills a ValueRef; the one of this namespace sets a
    // node's result.
    return builtins::giveReal(y, result);
}

}  // namespace movalt::runtime::builtins::math
