#include "engine/values/vector_concatenation.h"

#include <algorithm>
#include <new>

namespace {

template <class Result, class First, class Second>
Result* concatenate(const First* a, const Second* b)
{
    const int64_t countA = a ? a->count() : 0;
    const int64_t countB = b ? b->count() : 0;
    if (countA + countB > INT32_MAX) throw std::bad_array_new_length();
    auto* result = new Result(static_cast<int32_t>(countA + countB));
    auto* out = result->elements();
    if (countA > 0 && a->elements()) out = std::copy(a->elements(), a->elements() + countA, out);
    if (countB > 0 && b->elements()) std::copy(b->elements(), b->elements() + countB, out);
    return result;
}

}  // namespace

CFVector* _AddFVector(const CFVector* a, const CFVector* b)
{
    return concatenate<CFVector>(a, b);
}

CIVector* _AddIVector(const CIVector* a, const CIVector* b)
{
    return concatenate<CIVector>(a, b);
}

CFVector* _AddFIVector(const CFVector* a, const CIVector* b)
{
    return concatenate<CFVector>(a, b);
}
