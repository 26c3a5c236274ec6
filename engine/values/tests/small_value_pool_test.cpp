#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <vector>

#include "engine/values/small_value_pool.h"

using movalt::values::allocateSmallValue;
using movalt::values::releaseSmallValue;

namespace {

// Enough blocks of one size to run through several chunks, so that the first chunk and the later
// ones, which are made differently, are all handed out and written.
constexpr std::size_t blockSize = 24;
constexpr std::size_t blockCount = 4 * 64 * 1024 / blockSize;
// Under the address sanitizer every block comes from the heap, which reuses nothing at once.
#ifdef __SANITIZE_ADDRESS__
constexpr bool pooled = false;
#else
constexpr bool pooled = true;
#endif

std::size_t storedIndex(const void* block)
{
    std::size_t index = 0;
    std::memcpy(&index, block, sizeof index);
    return index;
}

TEST(SmallValuePool, BlocksAcrossChunksStayDistinctAndAreReusedOnceReleased)
{
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < blockCount; ++i) {
        void* block = allocateSmallValue(blockSize);
        std::memset(block, 0x5A, blockSize);
        std::memcpy(block, &i, sizeof i);
        blocks.push_back(block);
    }
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blockCount);

    std::set<void*> released;
    for (std::size_t i = 0; i < blockCount; i += 2) {
        releaseSmallValue(blocks[i], blockSize);
        released.insert(blocks[i]);
    }
    for (std::size_t i = 0; i < blockCount; i += 2) {
        void* block = allocateSmallValue(blockSize);
        if (pooled) EXPECT_TRUE(released.count(block)) << "a released block is handed out before new room";
        blocks[i] = block;
        std::memcpy(block, &i, sizeof i);
    }
    for (std::size_t i = 0; i < blockCount; ++i) {
        ASSERT_EQ(storedIndex(blocks[i]), i) << "block " << i << " was overwritten";
        if (i % 2 == 1) EXPECT_EQ(static_cast<const unsigned char*>(blocks[i])[blockSize - 1], 0x5A);
    }
    for (void* block : blocks) releaseSmallValue(block, blockSize);
}

}  // namespace
