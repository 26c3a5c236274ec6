#include "engine/values/cfvector.h"

CFVector& CFVector::operator=(const CType& v)
{
    if (v.TypeCode() == FVectorCode || v.TypeCode() == IVectorCode)
        assignElements(v);
    else
        CType::operator=(v);
    return *this;
}

CFVector& CFVector::operator=(const CFVector& v)
{
    assignElements(v);
    return *this;
}

int32_t CFVector::Init(double start, double step)
{
    double* element = elements();
    if (!element) return 0;
    element[0] = start;
    for (int32_t i = 1; i < count(); ++i) element[i] = element[i - 1] + step;
    return count();
}

movalt::values::ValueRef<CType> CFVector::copy() const
{
    auto result = movalt::values::makeValue<CFVector>(*this);
    result->SetVarName(GetVarName());
    return result;
}

void CFVector::negate()
{
    double* element = elements();
    for (int32_t i = 0; i < count() && element; ++i) element[i] = -element[i];
}
