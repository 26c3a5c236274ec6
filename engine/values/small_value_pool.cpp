#include "engine/values/small_value_pool.h"

#include <new>

#include <sys/mman.h>

namespace movalt::values {

namespace {

constexpr std::size_t granularity = 8;
constexpr std::size_t largest = 128;
// A list that runs dry takes this many bytes from the heap at once and cuts them into blocks, so
// that a million elements cost a few hundred allocations instead of a million.
constexpr std::size_t chunkBytes = 64 * 1024;

struct Block {
    Block* next;
};

// Plain data, so that reaching it needs no initialisation check: the engine library is loaded with
// the program, and its thread data sits in the static block that the loader reserves. Freed blocks
// are reused first; otherwise the next block of the size's current chunk is handed out.
struct FreeLists {
    Block* heads[largest / granularity + 1];
    char* next[largest / granularity + 1];
    char* end[largest / granularity + 1];
    bool ranDry[largest / granularity + 1];
};
thread_local FreeLists lists __attribute__((tls_model("initial-exec")));

// A size that has used up a whole chunk is in bulk use (a grid copied, an Array of records filled):
// its next chunk comes with every page in place at once, where touching them one by one would take a
// fault each, and a fault costs far more than the values cut from its page, above all on a virtual
// machine. A size's first chunk is left to fill lazily, so a run that makes few values pays nothing.
char* chunkWithPagesInPlace()
{
    void* mapped = mmap(nullptr, chunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    return static_cast<char*>(mapped);
}

// What allocateSmallValue hands on: a size the lists do not keep, or a list whose chunk is used up,
// which takes a new one. Out of line, so that the common path saves no registers for it.
// Chunks are never given back (their blocks are freed one by one, possibly by another
// thread than the one that cut them): the memory stays with the process for later values.
[[gnu::noinline]] void* allocateOtherwise(std::size_t size)
{
#ifndef __SANITIZE_ADDRESS__
    if (size <= largest && size % granularity == 0) {
        const std::size_t i = size / granularity;
        char* chunk = lists.ranDry[i] ? chunkWithPagesInPlace() : static_cast<char*>(::operator new(chunkBytes));
        lists.ranDry[i] = true;
        lists.next[i] = chunk + size;
        lists.end[i] = chunk + chunkBytes / size * size;
        return chunk;
    }
#endif
    return ::operator new(size);
}

}  // namespace

void* allocateSmallValue(std::size_t size)
{
#ifndef __SANITIZE_ADDRESS__
    if (size <= largest && size % granularity == 0) [[likely]] {
        const std::size_t i = size / granularity;
        if (Block* block = lists.heads[i]) {
            lists.heads[i] = block->next;
            return block;
        }
        char* next = lists.next[i];
        if (next != lists.end[i]) [[likely]] {
            lists.next[i] = next + size;
            return next;
        }
    }
#endif
    return allocateOtherwise(size);
}

void releaseSmallValue(void* memory, std::size_t size) noexcept
{
#ifndef __SANITIZE_ADDRESS__
    if (size <= largest && size % granularity == 0) [[likely]] {
        Block*& head = lists.heads[size / granularity];
        auto* block = static_cast<Block*>(memory);
        block->next = head;
        head = block;
        return;
    }
#endif
    ::operator delete(memory);
}

}  // namespace movalt::values
