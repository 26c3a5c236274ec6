#pragma once

#include <cstdint>

namespace movalt::dib {

// Linux has no system palette to take a new image's colours from; this fixed one stands in for
// it: the 16 standard colours, a 6 x 6 x 6 colour cube, then 24 greys. Writes the first count
// entries (at most 256) in colour-table order: blue, green, red, 0.
void systemPaletteEntries(uint8_t* table, int32_t count);

// Entry index of the same palette as 0xRRGGBB, for images whose table holds palette indices.
uint32_t systemPaletteColour(int32_t index);

}  // namespace movalt::dib
