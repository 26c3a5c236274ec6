#pragma once

#include "engine/values/numeric_vector.h"

// The script's IVector: a vector of 32-bit integers.
class CIVector final : public NumericVector<int32_t> {
public:
    explicit CIVector(int32_t n = 0) : NumericVector(IVectorCode, n) {}
    CIVector(const CIVector& other) : NumericVector(other) {}
    // From an IVector or an FVector (each real truncated toward zero): its elements; anything else
    // is the base assignment's error.
    CIVector& operator=(const CType& v) override;
    CIVector& operator=(const CIVector& v);

    // A real x starts at start; each element in turn takes x truncated toward zero, then x grows by
    // step.
    void Init(int32_t start, int32_t step);

    // An IVector offers no raw data to the base operations.
    const void* data() const override { return nullptr; }
    void* data() override { return nullptr; }
    // The copy carries the name, not the flag.
    movalt::values::ValueRef<CType> copy() const override;
    // Each element negated; the negation of INT32_MIN is INT32_MIN.
    void negate() override;

protected:
    ~CIVector() override = default;
};
