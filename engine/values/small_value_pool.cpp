#include "engine/values/small_value_pool.h"

#include <new>

namespace movalt::values {

namespace {

constexpr std::size_t granularity = 8;
constexpr std::size_t largest = 128;
constexpr std::size_t maxKept = 65536;

struct Block {
    Block* next;
};

// Plain data, so that reaching it needs no initialisation check: the engine library is loaded with
// the program, and its thread data sits in the static block that the loader reserves.
struct FreeLists {
    Block* heads[largest / granularity + 1];
    std::size_t counts[largest / granularity + 1];
    bool cleanupRegistered;
};
thread_local FreeLists lists __attribute__((tls_model("initial-exec")));

// Frees the kept blocks when the thread ends; made at the first block a thread keeps.
struct Cleanup {
    ~Cleanup()
    {
        for (Block*& head : lists.heads)
            while (head) {
                Block* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }
};

void registerCleanup()
{
    static thread_local Cleanup cleanup;
    (void)cleanup;
    lists.cleanupRegistered = true;
}

}  // namespace

void* allocateSmallValue(std::size_t size)
{
#ifndef __SANITIZE_ADDRESS__
    if (size <= largest && size % granularity == 0) {
        const std::size_t i = size / granularity;
        if (Block* block = lists.heads[i]) {
            lists.heads[i] = block->next;
            --lists.counts[i];
            return block;
        }
    }
#endif
    return ::operator new(size);
}

void releaseSmallValue(void* memory, std::size_t size) noexcept
{
#ifndef __SANITIZE_ADDRESS__
    if (size <= largest && size % granularity == 0) {
        const std::size_t i = size / granularity;
        if (lists.counts[i] < maxKept) {
            if (!lists.cleanupRegistered) [[unlikely]]
                registerCleanup();
            auto* block = static_cast<Block*>(memory);
            block->next = lists.heads[i];
            lists.heads[i] = block;
            ++lists.counts[i];
            return;
        }
    }
#endif
    ::operator delete(memory);
}

}  // namespace movalt::values
