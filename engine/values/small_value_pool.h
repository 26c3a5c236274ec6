#pragma once

#include <cstddef>

namespace movalt::values {

// Memory for the small values that evaluation makes and drops all the time (Nil, Bool, Number,
// Real, and the Arrays of records; a recursive call makes a dozen of them): blocks are cut from
// large chunks and, once freed, kept by size by the thread that freed them and handed out again.
// The memory stays with the process for later values. Instrumented builds use the heap directly,
// so that they still see every use after free.
void* allocateSmallValue(std::size_t size);
void releaseSmallValue(void* memory, std::size_t size) noexcept;

}  // namespace movalt::values

// The allocation functions of a pooled value class.
#define MOVALT_POOLED_VALUE                                                                            \
    static void* operator new(std::size_t size) { return movalt::values::allocateSmallValue(size); } \
    static void operator delete(void* memory, std::size_t size) noexcept                             \
    {                                                                                                  \
        movalt::values::releaseSmallValue(memory, size);                                               \
    }
