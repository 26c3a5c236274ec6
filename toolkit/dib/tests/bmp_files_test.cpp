/*
 * Checks reading and writing of BMP files against hand-built fixtures, with OpenCV as a second
 * reader. The fixture builder makes the same small picture at each depth and in both row orders,
 * and one table of expected colours serves them all. Well-formed files go through a full cycle of
 * read, compare, write and read again. Malformed ones start from a good fixture, have one aspect
 * spoilt, and must be refused with a fitting message and an empty image.
 */
#include <gtest/gtest.h>

#include <functional>
#include <span>

#include <opencv2/imgcodecs.hpp>

#include "platform/dib/bmp_file.h"
#include "platform/dib/testing/bmp_file_builder.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/dib/my_dib.h"

using movalt::dib::readBmp;
using movalt::dib::readBmpFile;
using movalt::dib::writeBmpFile;
using movalt::dib::testing::BmpFileBuilder;
using movalt::platform::testing::TempDir;

namespace {

// Components are int so that -1 can mark a colour that no read has filled in.
struct Colour {
    int r, g, b;
    bool operator==(const Colour&) const = default;
};

// Every fixture is 3 x 2 pixels (rows padded): top row red, green, blue; bottom row white, black
// and a grey, as exact as the depth allows.
const Colour expectedTop[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
const Colour expectedBottom[3] = {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}};

std::vector<uint8_t> row(std::initializer_list<int> bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Bottom row first, as a bottom-up file holds them; a top-down fixture reverses the rows and the
// sign of the height.
BmpFileBuilder fixture(int bitsPerPixel, bool topDown)
{
    // The width of 3 leaves every depth with padding except 32 bits, where a row fills its 12
    // bytes exactly.
    BmpFileBuilder file;
    file.width = 3;
    file.height = 2;
    file.bitsPerPixel = static_cast<uint16_t>(bitsPerPixel);
    file.padding = 0xEE;  // garbage in the padding must not reach a pixel
    const uint32_t palette[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};
    switch (bitsPerPixel) {
    case 1:
        // Two colours only: top row black white black, bottom row white black white.
        file.palette = {0x000000, 0xFFFFFF};
        file.rows = {row({0b10100000}), row({0b01000000})};
        break;
    // The high nibble is the left pixel: 0x34, 0x50 are indices 3, 4, 5, and the last low nibble
    // is unused.
    case 4:
        file.palette.assign(std::begin(palette), std::end(palette));
        file.rows = {row({0x34, 0x50}), row({0x01, 0x20})};
        break;
    case 8:
        file.palette.assign(std::begin(palette), std::end(palette));
        file.rows = {row({3, 4, 5}), row({0, 1, 2})};
        break;
    // Little-endian 5-5-5 pixels: bytes 0x10, 0x42 make 0x4210, which is 16 in each component and
    // reads back as 16 x 8 = 128.
    case 16:
        file.rows = {row({0xFF, 0x7F, 0x00, 0x00, 0x10, 0x42}), row({0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00})};
        break;
    case 24:
        file.rows = {row({255, 255, 255, 0, 0, 0, 128, 128, 128}), row({0, 0, 255, 0, 255, 0, 255, 0, 0})};
        break;
    // The fourth byte of each pixel is a non-zero 9, so a reader that mixed it into a colour would
    // show up.
    case 32:
        file.rows = {row({255, 255, 255, 9, 0, 0, 0, 9, 128, 128, 128, 9}), row({0, 0, 255, 9, 0, 255, 0, 9, 255, 0, 0, 9})};
        break;
    }
    // Swapping the rows together with the sign leaves the picture itself unchanged, which is why
    // expected() needs no row-order argument.
    if (topDown) {
        std::swap(file.rows[0], file.rows[1]);
        file.height = -file.height;
    }
    return file;
}

// Gives the colour at x, y with y counted from the top. At 1 bit the picture is a chequerboard,
// black at (0, 0). At 16 bits the low three bits are lost: 255 becomes 31 x 8 = 248, while 128
// stays 128.
Colour expected(int bitsPerPixel, int x, int y)
{
    if (bitsPerPixel == 1) {
        const bool white = (x + y) % 2 == 1;
        return white ? Colour{255, 255, 255} : Colour{0, 0, 0};
    }
    Colour colour = y == 0 ? expectedTop[x] : expectedBottom[x];
    if (bitsPerPixel == 16)  // 5 bits a component, read back x 8
        for (int* c : {&colour.r, &colour.g, &colour.b}) *c = *c / 8 * 8;
    return colour;
}

// Only a view: the string must outlive it. A temporary passed within the readBmp call does, since
// it lives to the end of the full expression.
std::span<const uint8_t> span(const std::string& bytes)
{
    return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

// The parameters are the bits per pixel and whether the rows are stored top-down.
class BmpDepthTest : public testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(BmpDepthTest, ReadsThePixelsOpenCvReadsAndWritesThemBack)
{
    const auto [bitsPerPixel, topDown] = GetParam();
    TempDir folder;
    const auto path = folder.write("fixture.bmp", fixture(bitsPerPixel, topDown).bytes());

    TDib dib;
    std::string error;
    ASSERT_TRUE(readBmpFile(path, dib, error)) << error;
    const TMyDib image(dib);
    ASSERT_EQ(image.Width(), 3);
    ASSERT_EQ(image.Height(), 2);
    const cv::Mat reference = cv::imread(path.string(), cv::IMREAD_COLOR);
    ASSERT_FALSE(reference.empty());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Starts at a value no pixel can have, so a read that reported success without setting
            // a component would fail the comparison.
            Colour colour{-1, -1, -1};
            ASSERT_TRUE(image.GetPixelRGB(x, y, colour.r, colour.g, colour.b));
            EXPECT_EQ(colour, expected(bitsPerPixel, x, y)) << x << "," << y;
            // OpenCV keeps blue first, hence the reversed indices in the comparison below.
            const cv::Vec3b seen = reference.at<cv::Vec3b>(y, x);
            EXPECT_EQ(colour, (Colour{seen[2], seen[1], seen[0]})) << "OpenCV at " << x << "," << y;
        }

    // Written and read again, by us and by OpenCV: the same pixels.
    const auto copy = folder / "copy.bmp";
    ASSERT_TRUE(writeBmpFile(dib, copy, error)) << error;
    TDib again;
    ASSERT_TRUE(readBmpFile(copy, again, error)) << error;
    // Compares the whole block and not just the colours, so the header and the colour table must
    // survive the cycle too.
    EXPECT_EQ(again.block(), dib.block());
    // Reshaped to one channel because countNonZero accepts only single-channel input.
    EXPECT_TRUE(cv::countNonZero(cv::imread(copy.string(), cv::IMREAD_COLOR).reshape(1) != reference.reshape(1)) == 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, BmpDepthTest,
                         testing::Combine(testing::Values(1, 4, 8, 16, 24, 32), testing::Bool()));

TEST(BmpFile, AcceptsTheStandardBitFieldMasksAndTheOldHeader)
{
    // Compression 3 means that the header is followed by three component masks; these are the
    // 5-5-5 ones, the same layout as the uncompressed 16-bit fixture.
    BmpFileBuilder masked = fixture(16, false);
    masked.compression = 3;
    masked.masks = {0x7C00, 0x03E0, 0x001F};
    TDib dib;
    std::string error;
    ASSERT_TRUE(readBmp(span(masked.bytes()), dib, error)) << error;
    int r, g, b;
    ASSERT_TRUE(TMyDib(dib).GetPixelRGB(0, 0, r, g, b));
    EXPECT_EQ((Colour{r, g, b}), (Colour{248, 0, 0}));

    masked.masks = {0xF800, 0x07E0, 0x001F};  // 5-6-5 is not the layout the operations know
    EXPECT_FALSE(readBmp(span(masked.bytes()), dib, error));
    EXPECT_NE(error.find("masks"), std::string::npos) << error;
}

TEST(BmpFile, RefusesFilesWhoseSizesCountsOrOffsetsLie)
{
    struct Case {
        const char* what;
        std::function<void(BmpFileBuilder&)> spoil;
        const char* message;
    };
    // The base is the 8-bit fixture with six colours. Its headers take 14 + 40 bytes and its table
    // 24, so the pixels may start at 78 and an offset of 60 lands in the table. The extreme sizes
    // probe the arithmetic: INT32_MIN has no positive counterpart in 32 bits, and 0x7FFFFFFF
    // squared times 4 bytes exceeds a signed 64-bit integer.
    const Case cases[] = {
        {"header size", [](BmpFileBuilder& f) { f.headerSize = 44; }, "header size"},
        {"colours beyond the depth", [](BmpFileBuilder& f) { f.coloursUsed = 300; }, "claims 300 colours"},
        {"table beyond the file", [](BmpFileBuilder& f) { f.coloursUsed = 256; f.rows.clear(); }, "colour table"},
        {"offset into the table", [](BmpFileBuilder& f) { f.pixelOffset = 60; }, "points into"},
        {"offset beyond the file", [](BmpFileBuilder& f) { f.pixelOffset = 4000; }, "shorter than its pixels"},
        {"rows missing", [](BmpFileBuilder& f) { f.rows.pop_back(); }, "shorter than its pixels"},
        {"no width", [](BmpFileBuilder& f) { f.width = 0; }, "0 by 2"},
        {"huge height", [](BmpFileBuilder& f) { f.height = 0x7FFFFFFF; }, "shorter than its pixels"},
        {"most negative height", [](BmpFileBuilder& f) { f.height = INT32_MIN; }, "shorter than its pixels"},
        {"widest and highest", [](BmpFileBuilder& f) { f.width = f.height = 0x7FFFFFFF; f.bitsPerPixel = 32; f.rows.clear(); },
         "shorter than its pixels"},
        {"seven bits", [](BmpFileBuilder& f) { f.bitsPerPixel = 7; }, "7 bits per pixel"},
        {"run-length compression", [](BmpFileBuilder& f) { f.compression = 1; }, "Compressed"},
    };
    for (const Case& c : cases) {
        BmpFileBuilder file = fixture(8, false);
        c.spoil(file);
        TDib dib;
        std::string error;
        EXPECT_FALSE(readBmp(span(file.bytes()), dib, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        // A refused file must leave the target without an image, not with a half-filled one.
        EXPECT_FALSE(dib.IsOK()) << c.what;
    }
    // Cut anywhere, the file is refused without a read past its end.
    const std::string whole = fixture(4, true).bytes();
    // Stops one short of the full size; the longest cut lacks only the last padding byte of the
    // last row and is still refused.
    for (size_t length = 0; length < whole.size(); ++length) {
        TDib dib;
        std::string error;
        EXPECT_FALSE(readBmp(span(whole.substr(0, length)), dib, error)) << length;
    }
}

TEST(BmpFile, PixelIndicesPastTheColourTableAreRefusedOnAccess)
{
    // The file itself loads, because the indices are checked when a pixel is accessed. Rows are
    // bottom first, so the index 15 is at (2, 1) counted from the top, and its neighbour (1, 1)
    // has the valid index 1.
    BmpFileBuilder file = fixture(4, false);
    file.palette = {0x112233, 0x445566};
    file.rows = {row({0x01, 0xF0}), row({0x10, 0x00})};  // index 15 with two colours
    TDib dib;
    std::string error;
    ASSERT_TRUE(readBmp(span(file.bytes()), dib, error)) << error;
    TMyDib image(dib);
    int r = -1, g = -1, b = -1;
    EXPECT_FALSE(image.GetPixelRGB(2, 1, r, g, b));
    // A refused read leaves the outputs as they were.
    EXPECT_EQ(r, -1);
    EXPECT_FALSE(image.PutPixelRGB(2, 1, 1, 2, 3));
    EXPECT_TRUE(image.GetPixelRGB(1, 1, r, g, b));
    EXPECT_EQ((Colour{r, g, b}), (Colour{0x44, 0x55, 0x66}));
}

TEST(BmpFile, AFailedWriteKeepsThePreviousFile)
{
    // Two writes that must fail, one of an image that holds nothing and one whose table holds
    // palette indices instead of colours. Neither may touch the existing file.
    TempDir folder;
    const auto path = folder.write("kept.bmp", "previous");
    std::string error;
    EXPECT_FALSE(writeBmpFile(TDib(), path, error));
    TMyDib indices(4, 4, 8, movalt::dib::paletteIndices);
    EXPECT_FALSE(writeBmpFile(indices, path, error));
    EXPECT_EQ(movalt::platform::testing::readFile(path), "previous");
}

}  // namespace
