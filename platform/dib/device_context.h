#pragma once

#include <cstdint>

namespace movalt::dib {

// Where an image is drawn: the programs put a painter of their window system behind it, and the
// library stays free of any.
class DeviceContext {
public:
    virtual ~DeviceContext() = default;
    // Draws width x height pixels given as 0xFFRRGGBB values, rows from the top, with the top-left
    // pixel at x, y. True when drawn.
    virtual bool drawPixels(int32_t x, int32_t y, const uint32_t* pixels, int32_t width, int32_t height) = 0;
};

}  // namespace movalt::dib
