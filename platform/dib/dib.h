#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dib/bitmap_info_header.h"

namespace movalt::dib {

// A header that does not describe a bitmap this library can hold: the signal of the window class
// library's graphics exception.
class DibError : public std::runtime_error {
public:
    explicit DibError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace movalt::dib

// A device-independent bitmap in one memory block laid out as the platform's packed DIB: the
// 40-byte header, the three bit-field masks when the compression says so, the colour table, then
// the pixel rows bottom-up, each padded to 32 bits. The block is zero-initialised and owned; a copy
// is a deep copy.
class TDib {
public:
    TDib() = default;
    virtual ~TDib() = default;
    TDib(const TDib&) = default;
    TDib& operator=(const TDib&) = default;
    TDib(TDib&&) noexcept = default;
    TDib& operator=(TDib&&) noexcept = default;

    // Allocates a block for the header (the image size and colour count it implies, whatever its
    // own size fields say), copies the header in and sets up the pointers. Throws DibError for a
    // header that is not a supported 40-byte one, std::bad_alloc when the memory cannot be had.
    void InfoFromHeader(const BITMAPINFOHEADER& header);
    // Sets up the mask, colour-table and pixel pointers from the header held in the block.
    void InfoFromHandle();

    bool IsOK() const { return !block_.empty(); }
    BITMAPINFOHEADER header() const;
    // The whole block, as it would follow the file header of a BMP file.
    const std::vector<uint8_t>& block() const { return block_; }

    int32_t Width() const;
    int32_t Height() const;
    int32_t BitsPixel() const;
    int32_t Stride() const;
    // Null when the image has no masks, or no colour table.
    uint8_t* Mask() { return maskOffset_ ? block_.data() + maskOffset_ : nullptr; }
    uint8_t* Colors() { return colourCount_ ? block_.data() + coloursOffset_ : nullptr; }
    const uint8_t* Colors() const { return colourCount_ ? block_.data() + coloursOffset_ : nullptr; }
    uint8_t* Bits() { return block_.empty() ? nullptr : block_.data() + bitsOffset_; }
    const uint8_t* Bits() const { return block_.empty() ? nullptr : block_.data() + bitsOffset_; }
    int32_t NumColors() const { return colourCount_; }
    // The colour-usage mode: movalt::dib::rgbColours or paletteIndices.
    uint16_t Usage() const { return usage_; }
    void SetUsage(uint16_t usage) { usage_ = usage; }

private:
    std::vector<uint8_t> block_;
    size_t maskOffset_ = 0;
    size_t coloursOffset_ = 0;
    size_t bitsOffset_ = 0;
    int32_t colourCount_ = 0;
    uint16_t usage_ = movalt::dib::rgbColours;
};
