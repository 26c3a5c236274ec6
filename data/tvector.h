#pragma once

#include <cstdint>

#include "data/float_block.h"

// A lockable vector of 32-bit floats. The numerics and the extension modules read count, locked and
// data directly: data is valid exactly while locked is true.
class TVector {
public:
    // n samples, all 0.0; locked at once when lock is true. Throws std::bad_alloc when the memory
    // cannot be had.
    TVector(int32_t n, bool lock);
    ~TVector();
    TVector(const TVector&) = delete;
    TVector& operator=(const TVector&) = delete;

    // Locks do not nest: locking a locked vector succeeds at once.
    bool Lock();
    bool UnLock();

    // -1.0 for an index outside the vector.
    float GetValue(int32_t i) const;
    // Nothing for an index outside the vector.
    void SetValue(int32_t i, float v);
    // Nothing when x is 0.0; the vector is unlocked afterwards.
    void DivideBy(float x);
    // this[first + k] = src[k] for k < n; nothing unless both ranges lie inside their vectors. Both
    // vectors are unlocked afterwards.
    void CopyFromVector(TVector& src, int32_t first, int32_t n);
    // dst[k] = this[first + k] for k < n, under the same conditions.
    void CopyToVector(TVector& dst, int32_t first, int32_t n);
    // Extremes of samples first .. last; a negative last counts back from the end as
    // count - first - 1, and out-of-range bounds are pulled in.
    float GetMin(int32_t first, int32_t last) const;
    float GetMax(int32_t first, int32_t last) const;

    int32_t count;
    bool locked = false;
    movalt::data::FloatBlock memory;
    float* data = nullptr;

private:
    bool inside(int32_t first, int32_t n) const { return first >= 0 && n >= 0 && first <= count - n; }
    template <typename Better>
    float extreme(int32_t first, int32_t last, Better better) const;
};
