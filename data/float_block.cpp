#include "data/float_block.h"

#include <new>

namespace movalt::data {

FloatBlock allocateFloatBlock(size_t count)
{
    auto* block = static_cast<float*>(std::calloc(count == 0 ? 1 : count, sizeof(float)));
    if (!block) throw std::bad_alloc();
    return FloatBlock(block);
}

}  // namespace movalt::data
