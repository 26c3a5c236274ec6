/*
 * Reads and writes single pixels at depths from 1 to 32 bits, and fills, copies and draws whole
 * images. The coordinate methods turn y into a memory row with rowOf, check x, and pass on to
 * readColour or writeColour, which choose the layout by depth and check no coordinates. These work
 * from copies of the header values that Reset takes, so Reset has to run after a header change and
 * before pixels are touched. The loops over whole images walk memory rows directly.
 */
#include "toolkit/dib/my_dib.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "toolkit/dib/system_palette.h"

using namespace movalt::dib;

namespace {

uint8_t clampComponent(int value)
{
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// Red takes bits 10 to 14, green 5 to 9 and blue 0 to 4: 255, 128, 7 gives 31 << 10 | 16 << 5 | 0
// = 32256.
uint16_t word555(int r, int g, int b)
{
    return static_cast<uint16_t>(clampComponent(r) / 8 << 10 | clampComponent(g) / 8 << 5 | clampComponent(b) / 8);
}

// The colour-table index of pixel x of a row of 1, 4 or 8 bits.
int32_t indexAt(const uint8_t* line, int32_t x, int32_t bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
        return line[x / 8] >> (7 - x % 8) & 1;
    case 4:
        return x % 2 ? line[x / 2] & 0x0F : line[x / 2] >> 4;
    default:
        return line[x];
    }
}

}  // namespace

TMyDib::TMyDib()
{
    Reset();
}

TMyDib::TMyDib(const TDib& dib) : TDib(dib)
{
    Reset();
}

TMyDib::TMyDib(int32_t width, int32_t height, int32_t bitsPerPixel, uint16_t mode)
{
    BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = height;
    // The field has 16 bits: without the clamp a depth of 65560 would wrap to 24 and pass for a
    // real one.
    header.biBitCount = static_cast<uint16_t>(std::clamp(bitsPerPixel, 0, 0xFFFF));
    InfoFromHeader(header);
    SetUsage(mode);
    if (uint8_t* table = Colors()) {
        if (mode == paletteIndices) {
            for (int32_t i = 0; i < NumColors(); ++i) {
                table[i * 2] = static_cast<uint8_t>(i & 0xFF);
                table[i * 2 + 1] = static_cast<uint8_t>(i >> 8);
            }
        } else {
            systemPaletteEntries(table, NumColors());
        }
    }
    // The header is filled in this body, after the members got their defaults, so the copies are
    // taken last.
    Reset();
}

TMyDib::TMyDib(const BITMAPINFOHEADER& header)
{
    InfoFromHeader(header);
    if (uint8_t* table = Colors()) systemPaletteEntries(table, NumColors());
    Reset();
}

TMyDib::TMyDib(const BITMAPINFOHEADER& header, const uint8_t* bits) : TMyDib(header)
{
    // The delegated constructor has already run Reset, so the stride and height that CopyBits
    // multiplies are set.
    CopyBits(bits);
}

void TMyDib::Reset()
{
    width_ = Width();
    height_ = Height();
    bitsPerPixel_ = BitsPixel();
    stride_ = Stride();
    colourCount_ = NumColors();
    descreeningMode_ = -1;
}

int32_t TMyDib::rowOf(uint16_t y) const
{
    if (y >= height_) return -1;
    // With 10 rows and top-down set, y = 0 gives row 9, the last in memory.
    return topDown_ ? height_ - 1 - y : y;
}

bool TMyDib::readColour(int32_t row, int32_t x, int& r, int& g, int& b) const
{
    const uint8_t* line = Bits() + static_cast<size_t>(row) * stride_;
    switch (bitsPerPixel_) {
    case 32:
    case 24: {
        const uint8_t* pixel = line + static_cast<size_t>(x) * (bitsPerPixel_ / 8);
        b = pixel[0];
        g = pixel[1];
        r = pixel[2];
        return true;
    }
    case 16: {
        const int word = line[x * 2] | line[x * 2 + 1] << 8;
        // The low three bits are lost for good: a stored 31 reads back as 248, not 255.
        b = (word & 31) * 8;
        g = (word >> 5 & 31) * 8;
        r = (word >> 10 & 31) * 8;
        return true;
    }
    default: {
        const int32_t index = indexAt(line, x, bitsPerPixel_);
        // A table may hold fewer colours than the depth can index; the outputs are left as they
        // were.
        if (index >= colourCount_) return false;
        const uint8_t* entry = Colors() + index * colourEntrySize;
        if (Usage() == paletteIndices) {
            const uint32_t colour = systemPaletteColour(entry[0] | entry[1] << 8);
            r = colour >> 16 & 0xFF;
            g = colour >> 8 & 0xFF;
            b = colour & 0xFF;
            return true;
        }
        b = entry[0];
        g = entry[1];
        r = entry[2];
        return true;
    }
    }
}

bool TMyDib::writeColour(int32_t row, int32_t x, int r, int g, int b)
{
    uint8_t* line = Bits() + static_cast<size_t>(row) * stride_;
    switch (bitsPerPixel_) {
    case 32:
    case 24: {
        uint8_t* pixel = line + static_cast<size_t>(x) * (bitsPerPixel_ / 8);
        pixel[0] = clampComponent(b);
        pixel[1] = clampComponent(g);
        pixel[2] = clampComponent(r);
        return true;
    }
    case 16: {
        const uint16_t word = word555(r, g, b);
        line[x * 2] = word & 0xFF;
        line[x * 2 + 1] = static_cast<uint8_t>(word >> 8);
        return true;
    }
    case 8: {
        const int32_t index = findColour(r, g, b);
        if (index < 0) return false;
        line[x] = static_cast<uint8_t>(index);
        return true;
    }
    case 4: {
        // The pixel keeps its index and the entry changes, so other pixels with the same index
        // change colour too.
        const int32_t index = indexAt(line, x, 4);
        if (index >= colourCount_) return false;
        uint8_t* entry = Colors() + index * colourEntrySize;
        entry[0] = clampComponent(b);
        entry[1] = clampComponent(g);
        entry[2] = clampComponent(r);
        return true;
    }
    default:
        return false;
    }
}

int32_t TMyDib::findColour(int r, int g, int b) const
{
    const uint8_t* table = Colors();
    // Entries that are palette indices hold no components to compare with.
    if (!table || Usage() == paletteIndices) return -1;
    for (int32_t i = 0; i < colourCount_; ++i) {
        const uint8_t* entry = table + i * colourEntrySize;
        if (entry[0] == b && entry[1] == g && entry[2] == r) return i;
    }
    return -1;
}

bool TMyDib::PutPixelRGB(uint16_t x, uint16_t y, int r, int g, int b)
{
    const int32_t row = rowOf(y);
    if (row < 0 || x >= width_) return false;
    return writeColour(row, x, r, g, b);
}

bool TMyDib::GetPixelRGB(uint16_t x, uint16_t y, int& r, int& g, int& b) const
{
    const int32_t row = rowOf(y);
    if (row < 0 || x >= width_) return false;
    int red, green, blue;
    if (!readColour(row, x, red, green, blue)) return false;
    r = red;
    g = green;
    b = blue;
    return true;
}

uint32_t TMyDib::GetPixelColor(uint16_t x, uint16_t y, uint32_t& colour) const
{
    int r = 0, g = 0, b = 0;
    // A refusal leaves the zeros in place, so the caller cannot tell it from a black pixel.
    GetPixelRGB(x, y, r, g, b);
    colour = static_cast<uint32_t>(r + 256 * g + 65536 * b);
    return colour;
}

void TMyDib::FillColor(int r, int g, int b)
{
    if (!IsOK()) return;
    switch (bitsPerPixel_) {
    case 4:
        // The pixels keep their indices; with all entries equal they show one colour.
        for (int32_t i = 0; i < colourCount_; ++i) {
            uint8_t* entry = Colors() + i * colourEntrySize;
            entry[0] = clampComponent(b);
            entry[1] = clampComponent(g);
            entry[2] = clampComponent(r);
        }
        return;
    case 8: {
        const int32_t index = findColour(r, g, b);
        if (index < 0) return;
        // Only width_ bytes of each row are set; the padding up to stride_ keeps its content.
        for (int32_t row = 0; row < height_; ++row)
            std::memset(Bits() + static_cast<size_t>(row) * stride_, index, static_cast<size_t>(width_));
        return;
    }
    case 1:
        return;
    default:
        for (int32_t row = 0; row < height_; ++row)
            for (int32_t x = 0; x < width_; ++x) writeColour(row, x, r, g, b);
    }
}

void TMyDib::CopyBits(const uint8_t* bits)
{
    if (!bits || !IsOK()) return;
    std::memcpy(Bits(), bits, static_cast<size_t>(stride_) * height_);
}

void TMyDib::CopyBitsRGB(const uint8_t* bits)
{
    if (!bits || !IsOK()) return;
    // The loops run over every pixel, beyond the reach of the 16-bit coordinates of PutPixelRGB.
    for (int32_t x = 0; x < width_; ++x) {
        // The increment moves bits on whatever writeColour returns, which keeps later pixels
        // aligned. In an image 3 rows high the fourth triple belongs to x = 1, y = 0.
        for (int32_t y = 0; y < height_; ++y, bits += 3)
            writeColour(topDown_ ? height_ - 1 - y : y, x, bits[0], bits[1], bits[2]);
    }
}

bool TMyDib::Render(DeviceContext& dc, int32_t w, int32_t h) const
{
    w = std::min(w, width_);
    h = std::min(h, height_);
    // Negative sizes pass the clipping above unchanged and have to stop here, before they are used
    // as a buffer size.
    if (!IsOK() || w <= 0 || h <= 0) return false;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int32_t line = 0; line < h; ++line) {
        uint32_t* out = pixels.data() + static_cast<size_t>(line) * w;
        for (int32_t x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0;
            readColour(h - 1 - line, x, r, g, b);
            // The top byte is set to 255 for each pixel; one whose index was refused comes out as
            // 0xFF000000.
            out[x] = 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
        }
    }
    return dc.drawPixels(0, 0, pixels.data(), w, h);
}
