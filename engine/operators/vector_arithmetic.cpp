// Arithmetic of XAr2 on vectors and matrices: element by element, into a new result every time.
#include "engine/operators/arithmetic.h"
#include "engine/operators/arithmetic_rules.h"

#include <algorithm>

#include "engine/values/carray.h"
#include "engine/values/cfvector.h"
#include "engine/values/civector.h"
#include "platform/arithmetic.h"

using movalt::values::makeValue;
using movalt::values::ValueRef;
namespace arithmetic = movalt::platform;
using movalt::operators::integerResult;
using movalt::operators::realResult;

namespace {



// A real result truncated into an integer element; a zero divisor gives 0.
int32_t truncatedResult(char op, int32_t a, int32_t b)
{
    if (op == '/' && b == 0) return 0;
    return arithmetic::truncToInt32(realResult(op, a, b));
}

ValueRef<CFVector> combined(char op, const CFVector& a, const CFVector& b, int32_t length)
{
    auto result = makeValue<CFVector>(length);
    const int32_t n = std::min({length, a.count(), b.count()});
    for (int32_t i = 0; i < n; ++i) result->elements()[i] = realResult(op, a.elements()[i], b.elements()[i]);
    return result;
}

bool isScalar(const CType& v)
{
    return v.TypeCode() == CType::NumberCode || v.TypeCode() == CType::RealCode;
}

}  // namespace

bool XAr2::calcContainers(const CType& a, const CType& b)
{
    const int32_t ta = a.TypeCode();
    const int32_t tb = b.TypeCode();
    if (ta == CType::IVectorCode && tb == CType::IVectorCode)
        ProcessIVector(static_cast<const CIVector&>(a), static_cast<const CIVector&>(b));
    else if (ta == CType::FVectorCode && tb == CType::FVectorCode)
        ProcessFVector(static_cast<const CFVector&>(a), static_cast<const CFVector&>(b));
    else if (ta == CType::IVectorCode && isScalar(b))
        ScalarIc(static_cast<const CIVector&>(a), arithmetic::truncToInt32(b.AsDouble()));
    else if (ta == CType::FVectorCode && isScalar(b))
        ScalarFc(static_cast<const CFVector&>(a), b.AsDouble());
    else if (isScalar(a) && tb == CType::IVectorCode)
        ScalarcI(arithmetic::truncToInt32(a.AsDouble()), static_cast<const CIVector&>(b));
    else if (isScalar(a) && tb == CType::FVectorCode)
        ScalarcF(a.AsDouble(), static_cast<const CFVector&>(b));
    else if (ta == CType::ArrayCode && tb == CType::ArrayCode)
        ProcessArray(static_cast<const CArray&>(a), static_cast<const CArray&>(b));
    else if (ta == CType::ArrayCode && isScalar(b))
        ProcessArrayN(static_cast<const CArray&>(a), b.AsDouble());
    else
        return false;
    return true;
}

void XAr2::ProcessIVector(const CIVector& a, const CIVector& b)
{
    const int32_t n = std::min(a.count(), b.count());
    auto result = makeValue<CIVector>(n);
    for (int32_t i = 0; i < n; ++i) result->elements()[i] = integerResult(op_, a.elements()[i], b.elements()[i]);
    valueRef() = std::move(result);
}

void XAr2::ProcessFVector(const CFVector& a, const CFVector& b)
{
    valueRef() = combined(op_, a, b, std::min(a.count(), b.count()));
}

void XAr2::ScalarFc(const CFVector& v, double s)
{
    auto result = makeValue<CFVector>(v.count());
    for (int32_t i = 0; i < v.count(); ++i) result->elements()[i] = realResult(op_, v.elements()[i], s);
    valueRef() = std::move(result);
}

void XAr2::ScalarcF(double s, const CFVector& v)
{
    auto result = makeValue<CFVector>(v.count());
    for (int32_t i = 0; i < v.count(); ++i) result->elements()[i] = realResult(op_, s, v.elements()[i]);
    valueRef() = std::move(result);
}

void XAr2::ScalarIc(const CIVector& v, int32_t s)
{
    auto result = makeValue<CIVector>(v.count());
    for (int32_t i = 0; i < v.count(); ++i) result->elements()[i] = truncatedResult(op_, v.elements()[i], s);
    valueRef() = std::move(result);
}

void XAr2::ScalarcI(int32_t s, const CIVector& v)
{
    auto result = makeValue<CIVector>(v.count());
    for (int32_t i = 0; i < v.count(); ++i) result->elements()[i] = truncatedResult(op_, s, v.elements()[i]);
    valueRef() = std::move(result);
}

void XAr2::ProcessArray(const CArray& a, const CArray& b)
{
    if (a.count() != b.count()) {
        fail("Arithmetic operation error (Matrix). Arrays have not NOT the same size");
        return;
    }
    auto result = makeValue<CArray>();
    valueRef() = result;
    for (int32_t i = 0; i < a.count(); ++i) {
        const CType* left = a.at(i);
        const CType* right = b.at(i);
        if (!left || !right || left->TypeCode() != CType::FVectorCode || right->TypeCode() != CType::FVectorCode) {
            fail("Arithmetic operation error (Matrix). Arrays are not NOT FVector");
            return;
        }
        const auto& row = static_cast<const CFVector&>(*left);
        // A shorter right row combines over its own length; the rest of the row stays 0.
        result->add(combined(op_, row, static_cast<const CFVector&>(*right), row.count()));
    }
}

void XAr2::ProcessArrayN(const CArray& a, double s)
{
    auto result = makeValue<CArray>();
    valueRef() = result;
    for (int32_t i = 0; i < a.count(); ++i) {
        const CType* element = a.at(i);
        if (!element || element->TypeCode() != CType::FVectorCode) {
            fail("Arithmetic operation error (Matrix). Arrays are not NOT FVector");
            return;
        }
        const auto& row = static_cast<const CFVector&>(*element);
        auto out = makeValue<CFVector>(row.count());
        for (int32_t j = 0; j < row.count(); ++j) out->elements()[j] = realResult(op_, row.elements()[j], s);
        result->add(std::move(out));
    }
}
