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

// The same memory for the storage that small values hold, such as the elements of a record or of a
// short Array: one is made with every record copied and every Array(n) called, and a block from
// the lists costs a fraction of one from the heap. Larger blocks come from the heap as before.
template <class T>
struct SmallValueAllocator {
    using value_type = T;

    SmallValueAllocator() noexcept = default;
    template <class U>
    SmallValueAllocator(const SmallValueAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n) { return static_cast<T*>(allocateSmallValue(n * sizeof(T))); }
    void deallocate(T* memory, std::size_t n) noexcept { releaseSmallValue(memory, n * sizeof(T)); }
    template <class U>
    bool operator==(const SmallValueAllocator<U>&) const noexcept
    {
        return true;
    }
};

}  // namespace movalt::values

// The allocation functions of a pooled value class.
#define MOVALT_POOLED_VALUE                                                                            \
    static void* operator new(std::size_t size) { return movalt::values::allocateSmallValue(size); } \
    static void operator delete(void* memory, std::size_t size) noexcept                             \
    {                                                                                                  \
        movalt::values::releaseSmallValue(memory, size);                                               \
    }
