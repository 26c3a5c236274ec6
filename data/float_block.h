#pragma once

#include <cstdlib>
#include <memory>

namespace movalt::data {

// Zero-filled float storage of the lockable containers. calloc rather than new[]: large blocks come
// straight from the kernel already zeroed, so a matrix that a reader fills completely is not
// written twice.
struct FreeBlock {
    void operator()(float* block) const { std::free(block); }
};
using FloatBlock = std::unique_ptr<float, FreeBlock>;

// Throws std::bad_alloc when the block cannot be had; at least one element so that even an empty
// container has a block to lock.
FloatBlock allocateFloatBlock(size_t count);

}  // namespace movalt::data
