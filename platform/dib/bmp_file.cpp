/*
 * Converts between BMP file bytes and a TDib. Reading checks each size and offset against the
 * file's length before using it, then builds the image in one normalized form: uncompressed,
 * bottom row first, four-byte colour entries. The caller's image is replaced only when everything
 * has succeeded; otherwise it stays as it was and the error text says why. Writing puts a file
 * header in front of the image's own memory block and hands the whole to the atomic file writer.
 */
#include "platform/dib/bmp_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/atomic_file.h"

namespace movalt::dib {

namespace {

constexpr size_t fileHeaderSize = 14;
constexpr uint32_t coreHeaderSize = 12;  // the oldest header: 16-bit sizes, 3-byte colours

uint16_t u16At(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t u32At(const uint8_t* bytes)
{
    // The top byte is widened to unsigned first, because shifting it by 24 as an int could reach
    // the sign bit.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t{bytes[3]} << 24;
}

void putU16(std::string& out, uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void putU32(std::string& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift & 0xFF));
}

bool isKnownHeaderSize(uint32_t size)
{
    // Refusing other sizes also keeps the later offset sums small: the header ends at byte 138 at
    // most.
    return size == coreHeaderSize || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Bit-field masks are accepted when they are the layout every operation assumes, so that the
// image can be held as an uncompressed one.
bool hasStandardMasks(uint16_t bitsPerPixel, uint32_t red, uint32_t green, uint32_t blue)
{
    // At 16 bits this is five bits per colour with the top bit unused. Other depths have no
    // accepted masks, so a 24-bit file that claims bit fields is refused.
    if (bitsPerPixel == 16) return red == 0x7C00 && green == 0x03E0 && blue == 0x001F;
    if (bitsPerPixel == 32) return red == 0xFF0000 && green == 0xFF00 && blue == 0xFF;
    return false;
}

bool refuse(std::string& error, std::string reason)
{
    error = std::move(reason);
    return false;
}

}  // namespace

bool readBmp(std::span<const uint8_t> bytes, TDib& dib, std::string& error)
{
    const uint64_t fileSize = bytes.size();
    // 18 bytes are the file header and the size field after it, the least needed to tell which
    // header follows.
    if (fileSize < fileHeaderSize + 4 || bytes[0] != 'B' || bytes[1] != 'M')
        return refuse(error, "This is not a BMP file");
    const uint8_t* data = bytes.data();
    const uint64_t pixelOffset = u32At(data + 10);
    const uint32_t infoSize = u32At(data + fileHeaderSize);
    if (!isKnownHeaderSize(infoSize))
        return refuse(error, "The BMP header size " + std::to_string(infoSize) + " is not a known one");
    if (fileHeaderSize + infoSize > fileSize) return refuse(error, "The BMP file ends inside its header");

    const uint8_t* info = data + fileHeaderSize;
    int64_t width, height;
    uint16_t planes, bitsPerPixel;
    uint32_t compression = uncompressed, coloursUsed = 0;
    // The oldest header has no compression or colour-count field, so the defaults above stand. Its
    // sizes are unsigned, so such a file is never top-down.
    if (infoSize == coreHeaderSize) {
        width = u16At(info + 4);
        height = u16At(info + 6);
        planes = u16At(info + 8);
        bitsPerPixel = u16At(info + 10);
    } else {
        width = static_cast<int32_t>(u32At(info + 4));
        height = static_cast<int32_t>(u32At(info + 8));
        planes = u16At(info + 12);
        bitsPerPixel = u16At(info + 14);
        compression = u32At(info + 16);
        coloursUsed = u32At(info + 32);
    }
    // A negative height means that the file stores its top row first. The sign has to be noted
    // before it is dropped.
    const bool topDown = height < 0;
    height = std::abs(height);
    if (planes != 1) return refuse(error, "The BMP file has " + std::to_string(planes) + " planes");
    if (!isSupportedDepth(bitsPerPixel))
        return refuse(error, "BMP files of " + std::to_string(bitsPerPixel) + " bits per pixel are not supported");
    if (width < 1 || height < 1)
        return refuse(error, "The BMP file's image is " + std::to_string(width) + " by " + std::to_string(height) +
                                 " pixels");

    uint64_t tableOffset = fileHeaderSize + infoSize;
    if (compression == bitFields) {
        // The masks follow a 40-byte header, and are part of the longer ones.
        const uint64_t masksAt = infoSize == 40 ? tableOffset : fileHeaderSize + 40;
        if (masksAt + 12 > fileSize) return refuse(error, "The BMP file ends inside its colour masks");
        if (!hasStandardMasks(bitsPerPixel, u32At(data + masksAt), u32At(data + masksAt + 4),
                              u32At(data + masksAt + 8)))
            return refuse(error, "The BMP file's colour masks are not 5-5-5 (16 bits) or 8-8-8 (32 bits)");
        if (infoSize == 40) tableOffset += 12;
    } else if (compression != uncompressed) {
        return refuse(error, "Compressed BMP files are not supported");
    }

    // Images of more than 8 bits may carry a table for palette devices; it is not needed here.
    uint32_t colourCount = 0;
    if (bitsPerPixel <= 8) {
        const uint32_t reachable = 1u << bitsPerPixel;
        if (coloursUsed > reachable)
            return refuse(error, "The BMP file claims " + std::to_string(coloursUsed) + " colours for " +
                                     std::to_string(bitsPerPixel) + " bits per pixel");
        // A count of zero means a full table: a 4-bit image then has 16 entries, while a stated 5
        // means just 5.
        colourCount = coloursUsed ? coloursUsed : reachable;
    }
    const uint64_t entrySize = infoSize == coreHeaderSize ? 3 : colourEntrySize;
    const uint64_t tableEnd = tableOffset + colourCount * entrySize;
    if (tableEnd > fileSize) return refuse(error, "The BMP file ends inside its colour table");
    // For deeper images the count is 0, so the table end is simply the end of the header or masks.
    // A table they do carry lies before the pixel offset and is skipped.
    if (pixelOffset < tableEnd)
        return refuse(error, "The BMP file's pixel offset " + std::to_string(pixelOffset) +
                                 " points into its header or colour table");
    const uint64_t stride = static_cast<uint64_t>(rowStride(width, bitsPerPixel));
    // Dividing the remaining bytes by the height avoids a product of stride and height that could
    // overflow. The offset is tested first so that the subtraction cannot wrap, and the height is
    // at least 1 here. A 24-bit row of 10 pixels takes 32 bytes: 30 of colour and 2 of padding.
    if (pixelOffset > fileSize || stride > (fileSize - pixelOffset) / static_cast<uint64_t>(height))
        return refuse(error, "The BMP file is shorter than its pixels (" + std::to_string(height) + " rows of " +
                                 std::to_string(stride) + " bytes from offset " + std::to_string(pixelOffset) + ")");

    // Compression keeps its default of 0, so files with accepted masks are held as plain
    // uncompressed images.
    BITMAPINFOHEADER header;
    header.biWidth = static_cast<int32_t>(width);
    header.biHeight = static_cast<int32_t>(height);
    header.biBitCount = bitsPerPixel;
    header.biClrUsed = colourCount;
    TDib image;
    // The size comes from the file, so a refused header or a failed allocation becomes an error
    // text instead of an exception.
    try {
        image.InfoFromHeader(header);
    } catch (const DibError& refused) {
        return refuse(error, refused.what());
    } catch (const std::bad_alloc&) {
        return refuse(error, "Not enough memory for the BMP file's image");
    }
    for (uint32_t i = 0; i < colourCount; ++i) {
        const uint8_t* entry = data + tableOffset + i * entrySize;
        // Entries from the oldest header are 3 bytes apart in the file but 4 apart in the image;
        // their fourth byte is not written here.
        std::copy_n(entry, entrySize, image.Colors() + i * colourEntrySize);
    }
    for (int64_t row = 0; row < height; ++row) {
        // Rows are held bottom first. In a top-down file of 3 rows, image row 0 comes from file
        // row 2.
        const int64_t fileRow = topDown ? height - 1 - row : row;
        std::memcpy(image.Bits() + row * stride, data + pixelOffset + fileRow * stride, stride);
    }
    dib = std::move(image);
    return true;
}

bool readBmpFile(const std::filesystem::path& file, TDib& dib, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return refuse(error, "Cannot open " + file.string());
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) return refuse(error, "Cannot read " + file.string());
    if (!readBmp(bytes, dib, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

bool writeBmpFile(const TDib& dib, const std::filesystem::path& file, std::string& error)
{
    if (!dib.IsOK()) return refuse(error, "There is no image to save");
    // A BMP file has no palette to resolve such indices, so they would be read as colours.
    if (dib.Usage() == paletteIndices)
        return refuse(error, "The image's colour table holds palette indices, not colours");
    BITMAPINFOHEADER header = dib.header();
    // The count is written out so that no reader has to infer the table length.
    header.biClrUsed = static_cast<uint32_t>(dib.NumColors());
    const auto& block = dib.block();

    std::string out;
    out.reserve(fileHeaderSize + block.size());
    out += "BM";
    putU32(out, static_cast<uint32_t>(fileHeaderSize + block.size()));
    putU16(out, 0);
    putU16(out, 0);
    // The pixels' place in the block, moved back by the 14-byte file header: with 256 colours
    // directly after the 40-byte header, 14 + 40 + 1024 = 1078.
    putU32(out, static_cast<uint32_t>(fileHeaderSize + (dib.Bits() - block.data())));
    out.append(reinterpret_cast<const char*>(&header), sizeof header);
    // The block begins with its own header, which is skipped here in favour of the copy with the
    // explicit colour count.
    out.append(reinterpret_cast<const char*>(block.data()) + sizeof header, block.size() - sizeof header);
    if (!platform::writeFileReplacing(file, out)) return refuse(error, "Cannot write " + file.string());
    return true;
}

}  // namespace movalt::dib
