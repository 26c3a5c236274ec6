/*
 * Pins down how pixel coordinates and colours map to bytes in memory. Tests write through the
 * pixel calls and inspect the raw rows, or set raw bytes and read them back through the calls, so
 * both directions are covered at 4, 8, 16 and 24 bits. The rest covers building images from other
 * images, from buffers and from headers, including headers that must be refused.
 */
#include <gtest/gtest.h>

#include "toolkit/dib/dib_rgb.h"
#include "toolkit/dib/my_dib.h"

namespace {

struct Colour {
    int r, g, b;
    bool operator==(const Colour&) const = default;
};

// Ignores the result of the read: a refused pixel shows as (-1, -1, -1), which the tests compare
// against.
Colour get(const TMyDib& image, int x, int y)
{
    Colour colour{-1, -1, -1};
    image.GetPixelRGB(static_cast<uint16_t>(x), static_cast<uint16_t>(y), colour.r, colour.g, colour.b);
    return colour;
}

// Counts rows in memory order, where row 0 is the bottom of the picture, whatever TopDown() says.
const uint8_t* memoryRow(const TMyDib& image, int row)
{
    return image.Bits() + static_cast<size_t>(row) * image.Stride();
}

TEST(MyDibPixels, TopDownCountsRowsFromTheTopAndEveryRowAndColumnIsReachable)
{
    TMyDib image(3, 4, 24, 0);
    ASSERT_TRUE(image.TopDown());
    EXPECT_TRUE(image.PutPixelRGB(0, 0, 10, 20, 30));
    EXPECT_TRUE(image.PutPixelRGB(2, 3, 40, 50, 60));
    EXPECT_EQ(memoryRow(image, 3)[0], 30);  // top row, first pixel: blue, green, red
    EXPECT_EQ(memoryRow(image, 3)[2], 10);
    EXPECT_EQ(memoryRow(image, 0)[6], 60);  // bottom row, third pixel
    EXPECT_EQ(get(image, 0, 0), (Colour{10, 20, 30}));
    EXPECT_EQ(get(image, 2, 3), (Colour{40, 50, 60}));

    // The flag changes only how y is counted and moves no pixels: what was written at (2, 3) from
    // the top is now found at (2, 0) from the bottom.
    image.SetTopDown(false);
    EXPECT_EQ(get(image, 2, 0), (Colour{40, 50, 60}));
    EXPECT_TRUE(image.PutPixelRGB(1, 0, 300, -5, 7));  // components clamped
    EXPECT_EQ(get(image, 1, 0), (Colour{255, 0, 7}));

    // Outside the image: refused, outputs untouched, nothing written.
    const std::vector<uint8_t> before = image.block();
    for (auto [x, y] : {std::pair{3, 0}, {0, 4}, {65535, 65535}}) {
        EXPECT_FALSE(image.PutPixelRGB(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 1, 2, 3));
        EXPECT_EQ(get(image, x, y), (Colour{-1, -1, -1}));
    }
    EXPECT_EQ(image.block(), before);
}

TEST(MyDibPixels, SixteenBitPixelsHoldFiveBitsAComponent)
{
    TMyDib image(2, 1, 16, 0);
    // Each component drops its low three bits: 255 / 8 = 31, 128 / 8 = 16, 7 / 8 = 0. They are
    // stored with red highest and read back times 8.
    ASSERT_TRUE(image.PutPixelRGB(1, 0, 255, 128, 7));
    const uint8_t* pixel = memoryRow(image, 0) + 2;
    EXPECT_EQ(pixel[0] | pixel[1] << 8, 31 << 10 | 16 << 5 | 0);
    EXPECT_EQ(get(image, 1, 0), (Colour{248, 128, 0}));
    uint32_t colour = 0;
    // The combined colour has red in its low byte and green in the next, the reverse of 0xRRGGBB.
    EXPECT_EQ(image.GetPixelColor(1, 0, colour), 248u + 256u * 128u);
}

TEST(MyDibPixels, EightBitPixelsTakeThePaletteIndexAtTheirPlaceInThePaddedRow)
{
    TMyDib image(3, 2, 8, 0);  // rows of 3 pixels padded to 4 bytes
    ASSERT_EQ(image.Stride(), 4);
    // The system palette's entry 9 is pure red, entry 12 pure blue.
    EXPECT_TRUE(image.PutPixelRGB(2, 0, 255, 0, 0));
    EXPECT_EQ(memoryRow(image, 1)[2], 9);
    EXPECT_EQ(memoryRow(image, 1)[3], 0);  // padding untouched
    EXPECT_EQ(get(image, 2, 0), (Colour{255, 0, 0}));
    EXPECT_FALSE(image.PutPixelRGB(0, 0, 1, 2, 3)) << "a colour the table lacks";
    EXPECT_EQ(memoryRow(image, 1)[0], 0);

    // 12 is the index of pure blue, so filling stores table indices and not colour components.
    image.FillColor(0, 0, 255);
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(memoryRow(image, row)[x], 12);
}

TEST(MyDibPixels, FourBitPixelsIndexTheirOwnNibbleAndStayInsideTheTable)
{
    BITMAPINFOHEADER header;
    header.biWidth = 3;
    header.biHeight = 1;
    header.biBitCount = 4;
    header.biClrUsed = 4;
    TMyDib image(header);
    image.Bits()[0] = 0x21;  // pixel 0 index 2, pixel 1 index 1
    image.Bits()[1] = 0x90;  // pixel 2 index 9: past the four colours
    // At this depth the put recolours the table entry the pixel refers to, here entry 1, so other
    // pixels with that index would change as well. Pixel 0 uses entry 2 and keeps its colour.
    EXPECT_TRUE(image.PutPixelRGB(1, 0, 1, 2, 3));
    const uint8_t* entry1 = image.Colors() + 4;
    EXPECT_EQ((Colour{entry1[2], entry1[1], entry1[0]}), (Colour{1, 2, 3}));
    EXPECT_EQ(get(image, 1, 0), (Colour{1, 2, 3}));
    EXPECT_NE(get(image, 0, 0), (Colour{1, 2, 3}));
    const std::vector<uint8_t> before = image.block();
    EXPECT_FALSE(image.PutPixelRGB(2, 0, 4, 5, 6));
    EXPECT_EQ(get(image, 2, 0), (Colour{-1, -1, -1}));
    EXPECT_EQ(image.block(), before);
}

TEST(MyDibPixels, ARgbCopyHoldsEveryPixelOfItsSource)
{
    TMyDib source(4, 3, 8, 0);
    // Indices 16 to 27 are distinct colours of the palette's cube, so a misplaced pixel cannot
    // pass unnoticed.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) source.Bits()[y * source.Stride() + x] = static_cast<uint8_t>(16 + 4 * y + x);
    const TDibRGB copy(&source);
    ASSERT_EQ(copy.BitsPixel(), 32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(get(copy, x, y), get(source, x, y)) << x << "," << y;
    EXPECT_FALSE(TDibRGB(nullptr).IsOK());

    // The buffer holds blue, green, red for each pixel, so the second pixel 4, 5, 6 reads as red
    // 6, green 5, blue 4.
    const uint8_t bgr[] = {1, 2, 3, 4, 5, 6};
    const TDibRGB fromBuffer(2, 1, bgr);
    EXPECT_EQ(get(fromBuffer, 1, 0), (Colour{6, 5, 4}));
}

TEST(MyDibPixels, CopyBitsRgbFillsColumnByColumn)
{
    TMyDib image(2, 2, 24, 0);
    // Pixel x, y comes from position x * height + y: (0, 1) is the second triple and (1, 0) the
    // third. Row-by-row filling would swap these two.
    const uint8_t columns[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    image.CopyBitsRGB(columns);
    EXPECT_EQ(get(image, 0, 1), (Colour{2, 2, 2}));
    EXPECT_EQ(get(image, 1, 0), (Colour{3, 3, 3}));
}

TEST(MyDibPixels, HeadersItCannotHoldAreRefused)
{
    EXPECT_THROW(TMyDib(0, 5, 24, 0), movalt::dib::DibError);
    EXPECT_THROW(TMyDib(5, -1, 24, 0), movalt::dib::DibError);
    EXPECT_THROW(TMyDib(5, 5, 12, 0), movalt::dib::DibError);
    // Needs 40,000,000,000 bytes, which does not fit 32 bits.
    EXPECT_THROW(TMyDib(100000, 100000, 32, 0), movalt::dib::DibError);
    EXPECT_THROW(TMyDib(INT32_MAX, INT32_MAX, 32, 0), movalt::dib::DibError);
    BITMAPINFOHEADER header;
    header.biSize = 108;
    header.biWidth = header.biHeight = 1;
    header.biBitCount = 24;
    EXPECT_THROW(TMyDib{header}, movalt::dib::DibError);
    header.biSize = 40;
    header.biBitCount = 4;
    // One more than the 16 colours that 4 bits can address.
    header.biClrUsed = 17;
    EXPECT_THROW(TMyDib{header}, movalt::dib::DibError);
    // An 8-bit header with no count of colours gets the whole table of 256.
    header.biBitCount = 8;
    header.biClrUsed = 0;
    header.biSizeImage = 1;  // lies: the pixels need 4 bytes
    const TMyDib image(header);
    EXPECT_EQ(image.NumColors(), 256);
    // The header's 40 bytes, 256 entries of 4 bytes, and one pixel padded to a 4-byte row.
    EXPECT_EQ(image.block().size(), 40u + 256 * 4 + 4);
}

}  // namespace
