/*
 * Holds the open skeletons in one fixed table that owns them, a null pointer marking a free slot.
 * Callers ask freeReaderSlot first and hand keepReader a slot only if it is not -1, as keepReader
 * indexes the table directly.
 */
#include "extensions/belvane/vsk_readers.h"

#include <array>
#include <memory>
#include <utility>

namespace movalt::belvane {

namespace {

std::array<std::unique_ptr<VskSkeleton>, kReaderSlots> readers;

bool isHandle(int32_t handle)
{
    return handle >= 0 && handle < kReaderSlots;
}

}  // namespace

int32_t freeReaderSlot()
{
    for (int32_t slot = 0; slot < kReaderSlots; ++slot)
        if (!readers[slot]) return slot;
    return -1;
}

void keepReader(int32_t slot, VskSkeleton skeleton)
{
    readers[slot] = std::make_unique<VskSkeleton>(std::move(skeleton));
}

const VskSkeleton* openReader(int32_t handle)
{
    return isHandle(handle) ? readers[handle].get() : nullptr;
}

bool closeReader(int32_t handle)
{
    if (!openReader(handle)) return false;
    // Destroys the skeleton, so pointers obtained earlier from openReader for this handle end
    // here.
    readers[handle].reset();
    return true;
}

void closeAllReaders()
{
    for (auto& reader : readers) reader.reset();
}

}  // namespace movalt::belvane
