/*
 * Builds a fixed 256-colour table once, on first use, and serves it either as colour-table bytes
 * or as single 0xRRGGBB values, so both ways of reading it agree.
 */
#include "toolkit/dib/system_palette.h"

#include <algorithm>
#include <array>

namespace movalt::dib {

namespace {

std::array<uint32_t, 256> buildPalette()
{
    std::array<uint32_t, 256> palette{};
    constexpr std::array<uint32_t, 16> standard = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    std::copy(standard.begin(), standard.end(), palette.begin());
    size_t next = standard.size();
    for (uint32_t red = 0; red < 6; ++red)
        for (uint32_t green = 0; green < 6; ++green)
            for (uint32_t blue = 0; blue < 6; ++blue)
                palette[next++] = red * 51 << 16 | green * 51 << 8 | blue * 51;
    // The 16 + 216 entries so far leave 24 places. Dividing by 25 keeps the greys clear of black
    // and white, which are already present: grey 1 gives level 10, grey 24 gives 244.
    for (uint32_t grey = 1; next < palette.size(); ++grey) {
        const uint32_t level = grey * 255 / 25;
        palette[next++] = level << 16 | level << 8 | level;
    }
    return palette;
}

const std::array<uint32_t, 256>& palette()
{
    static const std::array<uint32_t, 256> entries = buildPalette();
    return entries;
}

}  // namespace

void systemPaletteEntries(uint8_t* table, int32_t count)
{
    // A count of zero or less writes nothing.
    for (int32_t i = 0; i < std::min(count, 256); ++i) {
        const uint32_t colour = palette()[i];
        table[i * 4] = colour & 0xFF;
        table[i * 4 + 1] = colour >> 8 & 0xFF;
        table[i * 4 + 2] = colour >> 16 & 0xFF;
        table[i * 4 + 3] = 0;
    }
}

uint32_t systemPaletteColour(int32_t index)
{
    // An index outside the table reads as black.
    return index >= 0 && index < 256 ? palette()[index] : 0;
}

}  // namespace movalt::dib
