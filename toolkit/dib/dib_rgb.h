#pragma once

#include <cstdint>

#include "toolkit/dib/my_dib.h"

// A 32-bit image (blue, green, red and a fourth byte per pixel).
class TDibRGB : public TMyDib {
public:
    // The colours of source, pixel for pixel; an empty image for a null or empty source.
    explicit TDibRGB(const TMyDib* source);
    // A width x height image; with bits, each pixel from the bottom row up takes three bytes of
    // bits as blue, green, red.
    TDibRGB(int32_t width, int32_t height, const uint8_t* bits);
};
