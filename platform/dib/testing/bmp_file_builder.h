#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace movalt::dib::testing {

// Makes BMP files byte by byte, including ones whose sizes, counts and offsets lie.
struct BmpFileBuilder {
    int32_t width = 1;
    int32_t height = 1;  // negative: rows top-down
    uint16_t bitsPerPixel = 24;
    uint32_t headerSize = 40;
    uint32_t compression = 0;
    std::vector<uint32_t> masks;    // written after a 40-byte header
    std::vector<uint32_t> palette;  // 0xRRGGBB, written blue, green, red, 0
    std::optional<uint32_t> coloursUsed;  // default: the palette's length
    std::optional<uint32_t> pixelOffset;  // default: right after the palette
    std::vector<std::vector<uint8_t>> rows;  // in file order, each padded to 32 bits here
    uint8_t padding = 0;

    std::string bytes() const
    {
        std::string info;
        put32(info, headerSize);
        put32(info, static_cast<uint32_t>(width));
        put32(info, static_cast<uint32_t>(height));
        put16(info, 1);
        put16(info, bitsPerPixel);
        put32(info, compression);
        put32(info, 0);
        put32(info, 2835);
        put32(info, 2835);
        put32(info, coloursUsed.value_or(static_cast<uint32_t>(palette.size())));
        put32(info, 0);
        info.resize(headerSize, '\0');
        for (uint32_t mask : masks) put32(info, mask);
        for (uint32_t colour : palette) put32(info, colour);  // little-endian: blue, green, red, 0

        std::string pixels;
        const size_t stride = (static_cast<size_t>(width) * bitsPerPixel + 31) / 32 * 4;
        for (const auto& row : rows) {
            pixels.append(row.begin(), row.end());
            for (size_t i = row.size(); i < stride; ++i) pixels.push_back(static_cast<char>(padding));
        }
        const uint32_t offset = pixelOffset.value_or(static_cast<uint32_t>(14 + info.size()));
        std::string file = "BM";
        put32(file, static_cast<uint32_t>(14 + info.size() + pixels.size()));
        put32(file, 0);
        put32(file, offset);
        return file + info + pixels;
    }

    static void put16(std::string& out, uint16_t value)
    {
        out.push_back(static_cast<char>(value & 0xFF));
        out.push_back(static_cast<char>(value >> 8));
    }
    static void put32(std::string& out, uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift & 0xFF));
    }
};

}  // namespace movalt::dib::testing
