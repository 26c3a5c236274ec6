#pragma once

#include <cstdint>

// The 40-byte header of a device-independent bitmap, field for field as it stands in memory and in
// BMP files (little-endian, no padding).
struct BITMAPINFOHEADER {
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

namespace movalt::dib {

inline constexpr uint32_t uncompressed = 0;  // BI_RGB
inline constexpr uint32_t bitFields = 3;     // BI_BITFIELDS: three 32-bit masks follow the header
inline constexpr int32_t headerSize = 40;
inline constexpr int32_t maskSize = 12;
// A colour-table entry holds blue, green, red and a reserved byte.
inline constexpr int32_t colourEntrySize = 4;

// Colour-usage modes: a table of colours, or of 16-bit indices into the device's palette.
inline constexpr uint16_t rgbColours = 0;
inline constexpr uint16_t paletteIndices = 1;

// Bytes of one pixel row: rows start on 32-bit boundaries. Computed in 64 bits so that a header's
// width cannot overflow it.
constexpr int64_t rowStride(int64_t width, int64_t bitsPerPixel)
{
    return (width * bitsPerPixel + 31) / 32 * 4;
}

constexpr bool isSupportedDepth(int32_t bitsPerPixel)
{
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
           bitsPerPixel == 24 || bitsPerPixel == 32;
}

// The colour-table length that a header with no count of colours used implies.
constexpr int32_t defaultColourCount(int32_t bitsPerPixel)
{
    return bitsPerPixel <= 8 ? int32_t{1} << bitsPerPixel : 0;
}

}  // namespace movalt::dib
