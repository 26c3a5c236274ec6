#pragma once

#include <new>

#include "engine/functions/native_function.h"
#include "engine/values/cfvector.h"
#include "engine/values/civector.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/math/math_call.h"

// The arguments and results of the math built-ins: Numbers and Reals read as reals, vectors read
// through their elements, results that reuse the kept Real and vectors that are always new.
namespace movalt::runtime::builtins::math {

// A Number or a Real, as a real; false for any other class and for null.
bool realValue(const CType* value, double& x);
// The value when it is an FVector or an IVector (of the code given), else null.
CFVector* fvectorValue(CType* value);
CIVector* ivectorValue(CType* value);

// The kept Real, or a new one when the call keeps none, set to the value.
void giveReal(XUserFunction* node, double value);

// A new vector of n elements, filled by fill(elements), becomes the result. The kept vector may
// be a script's own variable by now, so it is never written again. Gives 0, or 1 after reporting
// that memory ran out.
template <class Vector, class Fill>
int giveNewVector(XUserFunction* node, int32_t n, Fill fill)
{
    values::ValueRef<Vector> vector;
    try {
        vector = values::makeValue<Vector>(n);
    } catch (const std::bad_alloc&) {
        return outOfMemory(node);
    }
    fill(vector->elements());
    node->SetResult(vector);
    return 0;
}

// The operation on one value; the call gathers what it reports.
using RealOperation = double (*)(double x, MathCall& call);

// The shape most members share: a Number or a Real gives the Real operation(x); an FVector gives
// a new FVector of elementOperation on each element (operation where none is given); any other
// class gives Real 0.0 and succeeds.
int elementWise(XUserFunction* node, const char* tag, RealOperation operation,
                RealOperation elementOperation = nullptr);
// The direct form (see XUserFunction::Direct) of an elementWise member: the Real of operation(x) for
// a Number or a Real x whose operation reports nothing; false for anything else.
bool directReal(const CType& argument, values::ValueRef<CType>& result, RealOperation operation);
// The real form (see XUserFunction::RealForm) of an elementWise member: operation(x) where it reports
// nothing, the report left to the callback.
inline bool quietReal(double x, double& result, RealOperation operation)
{
    MathCall call = MathCall::quiet();
    result = operation(x, call);
    return !call.wouldReport();
}

}  // namespace movalt::runtime::builtins::math
