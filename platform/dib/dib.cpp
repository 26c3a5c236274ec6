#include "platform/dib/dib.h"

#include <cstring>
#include <limits>

using namespace movalt::dib;

namespace {

// Offsets and sizes inside the block stay within int32, as the header's own fields are 32-bit.
constexpr int64_t largestBlock = std::numeric_limits<int32_t>::max();

int32_t colourCountOf(const BITMAPINFOHEADER& header)
{
    return header.biClrUsed ? static_cast<int32_t>(header.biClrUsed) : defaultColourCount(header.biBitCount);
}

void check(const BITMAPINFOHEADER& header)
{
    if (header.biSize != headerSize) throw DibError("The bitmap header is not a 40-byte header");
    if (!isSupportedDepth(header.biBitCount))
        throw DibError("The bitmap has " + std::to_string(header.biBitCount) +
                       " bits per pixel; 1, 4, 8, 16, 24 and 32 are supported");
    if (header.biWidth < 1 || header.biHeight < 1)
        throw DibError("The bitmap is " + std::to_string(header.biWidth) + " by " +
                       std::to_string(header.biHeight) + " pixels");
    if (header.biCompression != uncompressed &&
        !(header.biCompression == bitFields && (header.biBitCount == 16 || header.biBitCount == 32)))
        throw DibError("The bitmap's compression " + std::to_string(header.biCompression) + " is not supported");
    // A table longer than the indices can reach is a header that lies; images of more than 8 bits
    // may carry a table of at most 256 colours for palette devices.
    const uint32_t tableLimit = header.biBitCount <= 8 ? 1u << header.biBitCount : 256u;
    if (header.biClrUsed > tableLimit)
        throw DibError("The bitmap claims " + std::to_string(header.biClrUsed) + " colours for " +
                       std::to_string(header.biBitCount) + " bits per pixel");
}

}  // namespace

void TDib::InfoFromHeader(const BITMAPINFOHEADER& given)
{
    check(given);
    BITMAPINFOHEADER header = given;
    const int64_t stride = rowStride(header.biWidth, header.biBitCount);
    // Checked before the product is formed, which could pass 64 bits.
    const bool fits = stride <= largestBlock / header.biHeight;
    const int64_t imageSize = fits ? stride * header.biHeight : 0;
    const int64_t size = headerSize + (header.biCompression == bitFields ? maskSize : 0) +
                         int64_t{colourCountOf(header)} * colourEntrySize + imageSize;
    if (!fits || size > largestBlock)
        throw DibError("The bitmap of " + std::to_string(header.biWidth) + " by " + std::to_string(header.biHeight) +
                       " pixels is too large");
    header.biSizeImage = static_cast<uint32_t>(imageSize);

    std::vector<uint8_t> block(static_cast<size_t>(size), 0);
    std::memcpy(block.data(), &header, sizeof header);
    block_ = std::move(block);
    InfoFromHandle();
}

void TDib::InfoFromHandle()
{
    const BITMAPINFOHEADER info = header();
    if (info.biSize != headerSize) throw DibError("The bitmap header is not a 40-byte header");
    maskOffset_ = info.biCompression == bitFields ? headerSize : 0;
    coloursOffset_ = headerSize + (maskOffset_ ? maskSize : 0);
    colourCount_ = colourCountOf(info);
    bitsOffset_ = coloursOffset_ + static_cast<size_t>(colourCount_) * colourEntrySize;
    usage_ = rgbColours;
}

BITMAPINFOHEADER TDib::header() const
{
    BITMAPINFOHEADER info{};
    info.biSize = 0;
    if (block_.size() >= sizeof info) std::memcpy(&info, block_.data(), sizeof info);
    return info;
}

int32_t TDib::Width() const
{
    return header().biWidth;
}

int32_t TDib::Height() const
{
    return header().biHeight;
}

int32_t TDib::BitsPixel() const
{
    return header().biBitCount;
}

int32_t TDib::Stride() const
{
    const BITMAPINFOHEADER info = header();
    return static_cast<int32_t>(rowStride(info.biWidth, info.biBitCount));
}
