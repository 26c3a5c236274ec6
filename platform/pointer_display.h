#pragma once

#include <cstdint>

namespace movalt::platform {

// The pointer's display counter, which scripts see: each hide lowers it and each show raises it,
// and the pointer is shown while it is 0 or more, so that nested hides need as many shows. Gives
// the new count.
int32_t changePointerDisplayCount(bool show);

}  // namespace movalt::platform
