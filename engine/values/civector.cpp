#include "engine/values/civector.h"

#include "platform/arithmetic.h"

CIVector& CIVector::operator=(const CType& v)
{
    if (v.TypeCode() == IVectorCode || v.TypeCode() == FVectorCode)
        assignElements(v);
    else
        CType::operator=(v);
    return *this;
}

CIVector& CIVector::operator=(const CIVector& v)
{
    assignElements(v);
    return *this;
}

void CIVector::Init(int32_t start, int32_t step)
{
    int32_t* element = elements();
    double x = start;
    for (int32_t i = 0; i < count() && element; ++i) {
        element[i] = movalt::platform::truncToInt32(x);
        x += step;
    }
}

movalt::values::ValueRef<CType> CIVector::copy() const
{
    auto result = movalt::values::makeValue<CIVector>(*this);
    result->SetVarName(GetVarName());
    return result;
}

void CIVector::negate()
{
    int32_t* element = elements();
    for (int32_t i = 0; i < count() && element; ++i)
        element[i] = movalt::platform::truncToInt32(-static_cast<double>(element[i]));
}
