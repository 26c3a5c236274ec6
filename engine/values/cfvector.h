#pragma once

#include "engine/values/numeric_vector.h"

// The script's FVector: a vector of 64-bit reals; the rows of a matrix.
class CFVector final : public NumericVector<double> {
public:
    explicit CFVector(int32_t n = 0) : NumericVector(FVectorCode, n) {}
    CFVector(const CFVector& other) : NumericVector(other) {}
    // From an FVector or an IVector (converted): its elements; anything else is the base
    // assignment's error.
    CFVector& operator=(const CType& v) override;
    CFVector& operator=(const CFVector& v);

    // Element 0 = start, each next the previous plus step; the count, 0 without elements.
    int32_t Init(double start, double step);

    const void* data() const override { return elements(); }
    void* data() override { return elements(); }
    // The copy carries the name, not the flag.
    movalt::values::ValueRef<CType> copy() const override;
    void negate() override;

protected:
    ~CFVector() override = default;
};
