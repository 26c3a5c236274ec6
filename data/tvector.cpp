#include "data/tvector.h"

#include <cstring>
#include <functional>

TVector::TVector(int32_t n, bool lock)
    : count(n < 0 ? 0 : n), memory(movalt::data::allocateFloatBlock(static_cast<size_t>(count)))
{
    if (lock) Lock();
}

TVector::~TVector() = default;

bool TVector::Lock()
{
    if (!locked) {
        data = memory.get();
        locked = data != nullptr;
    }
    return locked;
}

bool TVector::UnLock()
{
    locked = false;
    data = nullptr;
    return true;
}

float TVector::GetValue(int32_t i) const
{
    if (i < 0 || i >= count) return -1.0f;
    return memory.get()[i];
}

void TVector::SetValue(int32_t i, float v)
{
    if (i < 0 || i >= count) return;
    memory.get()[i] = v;
}

void TVector::DivideBy(float x)
{
    if (x != 0.0f) {
        float* samples = memory.get();
        for (int32_t i = 0; i < count; ++i) samples[i] /= x;
    }
    UnLock();
}

void TVector::CopyFromVector(TVector& src, int32_t first, int32_t n)
{
    if (!inside(first, n) || !src.inside(0, n)) return;
    std::memmove(memory.get() + first, src.memory.get(), static_cast<size_t>(n) * sizeof(float));
    UnLock();
    src.UnLock();
}

void TVector::CopyToVector(TVector& dst, int32_t first, int32_t n)
{
    if (!inside(first, n) || !dst.inside(0, n)) return;
    std::memmove(dst.memory.get(), memory.get() + first, static_cast<size_t>(n) * sizeof(float));
    UnLock();
    dst.UnLock();
}

template <typename Better>
float TVector::extreme(int32_t first, int32_t last, Better better) const
{
    if (first < 0 || first > count) first = 0;
    if (last < 0) last = count - first - 1;
    if (last > count - 1) last = count - 1;
    float result = GetValue(first);
    for (int32_t i = first + 1; i <= last; ++i)
        if (better(memory.get()[i], result)) result = memory.get()[i];
    return result;
}

float TVector::GetMin(int32_t first, int32_t last) const
{
    return extreme(first, last, std::less<float>());
}

float TVector::GetMax(int32_t first, int32_t last) const
{
    return extreme(first, last, std::greater<float>());
}
