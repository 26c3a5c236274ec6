#pragma once

#include <cstdint>

#include "extensions/belvane/vsk_records.h"

// The skeleton files that scripts hold open, by handle: a slot number 0..255.
namespace movalt::belvane {

inline constexpr int32_t kReaderSlots = 256;

// The lowest slot that holds no skeleton, or -1 when every slot is taken.
int32_t freeReaderSlot();
// Keeps the skeleton in that slot (a free one, from freeReaderSlot).
void keepReader(int32_t slot, VskSkeleton skeleton);
// The skeleton of that handle; null for a handle outside 0..255 or an empty slot.
const VskSkeleton* openReader(int32_t handle);
// Forgets the skeleton of that handle; false when there was none.
bool closeReader(int32_t handle);
void closeAllReaders();

}  // namespace movalt::belvane
