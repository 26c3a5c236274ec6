#pragma once

#include <algorithm>
#include <cstdint>

namespace movalt::platform {

// Window positions and sizes kept in settings and project files are bounded where they are read:
// window systems hold them in 16 bits, and within these bounds a position plus a size (the far
// edge of a rectangle) never overflows an int, whatever a file says.
inline int32_t boundedWindowPosition(int32_t value)
{
    return std::clamp<int32_t>(value, -32768, 32767);
}

inline int32_t boundedWindowSize(int32_t value)
{
    return std::clamp<int32_t>(value, 0, 65535);
}

}  // namespace movalt::platform
