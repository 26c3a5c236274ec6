#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#include "toolkit/dib/my_dib.h"

// The point operations. Every operation on one component is a table of 256 results built from its
// definition, applied to the pixels (24 and 32 bits), to the 5-bit components scaled to 0..255
// (16 bits) or to the colour-table entries. Additions and inversions of 24- and 32-bit images,
// the frequent ones, run as plain loops over the row bytes that the compiler vectorises.

using namespace movalt::dib;

namespace {

using Table = std::array<uint8_t, 256>;

uint8_t clampComponent(int value)
{
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

int greyOf(int r, int g, int b)
{
    return (30 * r + 59 * g + 11 * b) / 100;
}

template <typename Function>
Table tableOf(Function function)
{
    Table table;
    for (int v = 0; v < 256; ++v) table[v] = clampComponent(function(v));
    return table;
}

int contrasted(int v, int k, int centre)
{
    // In 64 bits so that no factor can overflow; the shift is arithmetic, as on the processors the
    // operation was written for.
    return static_cast<int>(std::clamp<int64_t>(v + ((int64_t{v} - centre) * k >> 7), 0, 255));
}

uint8_t filtered(int v, float factor)
{
    const float product = static_cast<float>(v) * factor;
    if (product >= 255.0f) return 255;
    // A negative factor would wrap the byte: it gives 0.
    if (!(product > 0.0f)) return 0;
    return static_cast<uint8_t>(product);
}

// Visits the colours the point operations work on: each pixel of a 24-, 32- or 16-bit image, else
// each colour-table entry. visit(b, g, r) gets the components as 0..255 and, unless the image is
// const, may change them.
template <typename Image, typename Visit>
void forEachColour(Image& image, Visit visit)
{
    constexpr bool changes = !std::is_const_v<Image>;
    if (!image.IsOK()) return;
    const int32_t width = image.Width(), height = image.Height(), stride = image.Stride();
    switch (image.BitsPixel()) {
    case 32:
    case 24: {
        const int32_t pixelBytes = image.BitsPixel() / 8;
        for (int32_t row = 0; row < height; ++row) {
            auto* pixel = image.Bits() + static_cast<size_t>(row) * stride;
            for (int32_t x = 0; x < width; ++x, pixel += pixelBytes) visit(pixel[0], pixel[1], pixel[2]);
        }
        return;
    }
    case 16:
        for (int32_t row = 0; row < height; ++row) {
            auto* line = image.Bits() + static_cast<size_t>(row) * stride;
            for (int32_t x = 0; x < width; ++x) {
                const int word = line[x * 2] | line[x * 2 + 1] << 8;
                uint8_t b = static_cast<uint8_t>((word & 31) * 8);
                uint8_t g = static_cast<uint8_t>((word >> 5 & 31) * 8);
                uint8_t r = static_cast<uint8_t>((word >> 10 & 31) * 8);
                visit(b, g, r);
                if constexpr (changes) {
                    line[x * 2] = static_cast<uint8_t>((g / 8 << 5 | b / 8) & 0xFF);
                    line[x * 2 + 1] = static_cast<uint8_t>(r / 8 << 2 | g / 8 >> 3);
                }
            }
        }
        return;
    default:
        if (image.Usage() == paletteIndices) return;
        for (int32_t i = 0; i < image.NumColors(); ++i) {
            auto* entry = image.Colors() + i * colourEntrySize;
            visit(entry[0], entry[1], entry[2]);
        }
    }
}

void applyTables(TMyDib& image, const Table& red, const Table& green, const Table& blue)
{
    forEachColour(image, [&](uint8_t& b, uint8_t& g, uint8_t& r) {
        b = blue[b];
        g = green[g];
        r = red[r];
    });
}

// For each byte of a row of 24- or 32-bit pixels: the operand of the operation for a component,
// and neutral for the reserved fourth byte of a 32-bit pixel.
template <typename Operand>
std::vector<Operand> rowOperands(const TMyDib& image, Operand component, Operand neutral)
{
    const int32_t pixelBytes = image.BitsPixel() / 8;
    std::vector<Operand> operands(static_cast<size_t>(image.Width()) * pixelBytes, component);
    if (pixelBytes == 4)
        for (size_t i = 3; i < operands.size(); i += 4) operands[i] = neutral;
    return operands;
}

bool hasDirectPixels(const TMyDib& image)
{
    return image.IsOK() && (image.BitsPixel() == 24 || image.BitsPixel() == 32);
}

}  // namespace

void TMyDib::Brightness(int d)
{
    Reset();
    if (hasDirectPixels(*this)) {
        // Saturating byte arithmetic: the loop runs on whole vectors of bytes.
        const uint8_t step = static_cast<uint8_t>(std::abs(std::clamp(d, -255, 255)));
        const auto steps = rowOperands<uint8_t>(*this, step, 0);
        const size_t count = steps.size();
        for (int32_t row = 0; row < height_; ++row) {
            uint8_t* line = Bits() + static_cast<size_t>(row) * stride_;
            if (d > 0) {
                for (size_t i = 0; i < count; ++i)
                    line[i] = static_cast<uint8_t>(line[i] + std::min(static_cast<uint8_t>(255 - line[i]), steps[i]));
            } else {
                for (size_t i = 0; i < count; ++i) line[i] = static_cast<uint8_t>(line[i] - std::min(line[i], steps[i]));
            }
        }
        return;
    }
    const Table table = tableOf([d](int v) { return static_cast<int>(std::clamp<int64_t>(int64_t{v} + d, 0, 255)); });
    applyTables(*this, table, table, table);
}

void TMyDib::Contraste(int k, int c)
{
    Reset();
    const Table table = tableOf([k, c](int v) { return contrasted(v, k, c); });
    applyTables(*this, table, table, table);
}

void TMyDib::ColorFilter(float fr, float fg, float fb)
{
    Reset();
    applyTables(*this, tableOf([fr](int v) { return filtered(v, fr); }), tableOf([fg](int v) { return filtered(v, fg); }),
                tableOf([fb](int v) { return filtered(v, fb); }));
}

void TMyDib::IncBrightness(float f)
{
    ColorFilter(f, f, f);
}

void TMyDib::DecBrightness(float f)
{
    ColorFilter(f, f, f);
}

void TMyDib::ToGrey()
{
    Reset();
    if (IsOK() && bitsPerPixel_ == 32) {
        // Whole pixels as words, so that the loop vectorises; the fourth byte stays. The width is
        // a local: a store through a byte pointer could otherwise change a member, for all the
        // compiler knows.
        const int32_t width = width_;
        for (int32_t row = 0; row < height_; ++row) {
            uint8_t* line = Bits() + static_cast<size_t>(row) * stride_;
            for (int32_t x = 0; x < width; ++x) {
                uint32_t pixel;
                std::memcpy(&pixel, line + x * 4, 4);
                const uint16_t sum =
                    static_cast<uint16_t>(30 * (pixel >> 16 & 0xFF) + 59 * (pixel >> 8 & 0xFF) + 11 * (pixel & 0xFF));
                // sum / 100 for every sum below 43690 (at most 25500 here), as a 16-bit high product.
                const uint32_t grey = (uint32_t{sum} * 5243u) >> 19;
                pixel = (pixel & 0xFF000000u) | grey * 0x010101u;
                std::memcpy(line + x * 4, &pixel, 4);
            }
        }
        return;
    }
    forEachColour(*this, [](uint8_t& b, uint8_t& g, uint8_t& r) {
        const uint8_t grey = static_cast<uint8_t>(greyOf(r, g, b));
        b = g = r = grey;
    });
}

void TMyDib::Inverse()
{
    Reset();
    if (hasDirectPixels(*this)) {
        const auto masks = rowOperands<uint8_t>(*this, 0xFF, 0);
        const size_t count = masks.size();
        for (int32_t row = 0; row < height_; ++row) {
            uint8_t* line = Bits() + static_cast<size_t>(row) * stride_;
            for (size_t i = 0; i < count; ++i) line[i] ^= masks[i];
        }
        return;
    }
    const Table table = tableOf([](int v) { return 255 - v; });
    applyTables(*this, table, table, table);
}

void TMyDib::ApplyLuts(const uint8_t* lr, const uint8_t* lg, const uint8_t* lb)
{
    Reset();
    if (!lr || !lg || !lb) return;
    Table red, green, blue;
    std::copy_n(lr, 256, red.begin());
    std::copy_n(lg, 256, green.begin());
    std::copy_n(lb, 256, blue.begin());
    applyTables(*this, red, green, blue);
}

void TMyDib::DynaLut(uint8_t lo, uint8_t hi)
{
    Table table{};
    if (hi > lo) {
        const float step = 255.0f / static_cast<float>(hi - lo);
        for (int i = lo; i < hi; ++i) table[i] = static_cast<uint8_t>(static_cast<float>(i - lo) * step);
    }
    ApplyLuts(table.data(), table.data(), table.data());
}

void TMyDib::ModifByte(int& r, int& g, int& b, int brightness, int contrast, int centre, bool grey, bool invert)
{
    if (grey) r = g = b = greyOf(r, g, b);
    for (int* component : {&r, &g, &b}) {
        int& v = *component;
        if (invert) v = 255 - v;
        if (contrast) v = contrasted(v, contrast, centre);
        if (brightness) v = static_cast<int>(std::clamp<int64_t>(int64_t{v} + brightness, 0, 255));
    }
}

void TMyDib::Modify(bool grey, bool invert, int contrast, int brightness, uint8_t centre)
{
    Reset();
    // After the grey step the three components go through the same steps: one table holds them.
    const Table table = tableOf([&](int v) {
        int r = v, g = v, b = v;
        ModifByte(r, g, b, brightness, contrast, centre, false, invert);
        return r;
    });
    forEachColour(*this, [&](uint8_t& b, uint8_t& g, uint8_t& r) {
        if (grey) b = g = r = static_cast<uint8_t>(greyOf(r, g, b));
        b = table[b];
        g = table[g];
        r = table[r];
    });
}

void TMyDib::Histo(int* r, int* g, int* b, int* grey) const
{
    if (!r || !g || !b || !grey) return;
    std::fill_n(r, 256, 0);
    std::fill_n(g, 256, 0);
    std::fill_n(b, 256, 0);
    std::fill_n(grey, 256, 0);
    if (BitsPixel() == 1) return;
    forEachColour(*this, [&](uint8_t blue, uint8_t green, uint8_t red) {
        ++r[red];
        ++g[green];
        ++b[blue];
        ++grey[greyOf(red, green, blue)];
    });
}
