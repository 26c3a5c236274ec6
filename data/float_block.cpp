#include "data/float_block.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace movalt::data {

namespace {

// Trials of tens of megabytes are filled right after allocation; in huge pages that takes a few
// dozen page faults instead of thousands.
constexpr size_t hugePageWorthyBytes = size_t{8} << 20;

void preferHugePages(void* block, size_t bytes)
{
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(block) + bytes;
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace

FloatBlock allocateFloatBlock(size_t count)
{
    if (count == 0) count = 1;
    auto* block = static_cast<float*>(std::calloc(count, sizeof(float)));
    if (!block) throw std::bad_alloc();
    if (count * sizeof(float) >= hugePageWorthyBytes) preferHugePages(block, count * sizeof(float));
    return FloatBlock(block);
}

}  // namespace movalt::data
