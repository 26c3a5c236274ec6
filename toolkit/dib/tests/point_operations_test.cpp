/*
 * Checks TMyDib's pixel operations against OpenCV, against TMyDib's own single-pixel routine or
 * against figures worked out by hand. The parameterised tests run on random 24- and 32-bit images:
 * the fixture keeps the image and a cv::Mat of its pixels, and each test changes a copy, so that
 * the untouched original stays available for the expected result. The plain tests use tiny images
 * with known colours and also cover 16-bit images and images with a colour table.
 */
#include <gtest/gtest.h>

#include <array>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "toolkit/dib/my_dib.h"
#include "toolkit/dib/tests/opencv_images.h"

using namespace movalt::dib::testing;

namespace {

// A width of 61 pads the 24-bit rows; the 32-bit images keep their fourth bytes.
class PointOperationsTest : public testing::TestWithParam<int> {
protected:
    TMyDib image = randomImage(61, 37, GetParam());
    // Must stay declared after image, because members are initialised in the order of their
    // declaration and this one reads image.
    cv::Mat before = toMat(image);
};

TEST_P(PointOperationsTest, BrightnessIsOpenCvsSaturatedAddition)
{
    // -300 and 300 drive every colour byte to 0 or 255, and 0 must change nothing. The scalar's
    // last component is 0, so a fourth byte is expected to stay as it was.
    for (int d : {-300, -40, 0, 77, 300}) {
        TMyDib changed = image;
        changed.Brightness(d);
        cv::Mat expected;
        cv::add(before, cv::Scalar(d, d, d, 0), expected);
        EXPECT_TRUE(sameMats(toMat(changed), expected)) << d;
    }
}

TEST_P(PointOperationsTest, TablesAndInversionAreOpenCvsLookUpAndNot)
{
    std::array<uint8_t, 256> red, green, blue, same;
    for (int i = 0; i < 256; ++i) {
        // Wraps modulo 256: entry 37 is 259 - 256 = 3. The three tables differ, so mixed-up
        // channels would show.
        red[i] = static_cast<uint8_t>(i * 7);
        green[i] = static_cast<uint8_t>(255 - i / 2);
        blue[i] = static_cast<uint8_t>(i ^ 0x5A);
        same[i] = static_cast<uint8_t>(i);
    }
    TMyDib changed = image;
    changed.ApplyLuts(red.data(), green.data(), blue.data());
    // One row of 256 entries with as many channels as the image, which makes cv::LUT use a
    // separate table for each channel.
    cv::Mat table(1, 256, CV_8UC(before.channels()));
    for (int i = 0; i < 256; ++i) {
        uint8_t* entry = table.ptr(0) + i * before.channels();
        // The bytes of a pixel lie in the order blue, green, red, while ApplyLuts takes red first.
        entry[0] = blue[i], entry[1] = green[i], entry[2] = red[i];
        if (before.channels() == 4) entry[3] = same[i];
    }
    cv::Mat expected;
    cv::LUT(before, table, expected);
    EXPECT_TRUE(sameMats(toMat(changed), expected));

    // Starts again from the original pixels, since before is what OpenCV inverts.
    changed = image;
    changed.Inverse();
    cv::bitwise_not(before, expected);
    EXPECT_TRUE(sameMats(colourChannels(toMat(changed)), colourChannels(expected)));
    // cv::bitwise_not inverts the fourth channel too, so that channel is compared with before
    // instead of with expected.
    if (before.channels() == 4) {
        cv::Mat fourth[2];
        cv::extractChannel(toMat(changed), fourth[0], 3);
        cv::extractChannel(before, fourth[1], 3);
        EXPECT_TRUE(sameMats(fourth[0], fourth[1])) << "the fourth byte is not a component";
    }
}

TEST_P(PointOperationsTest, HistogramsCountAsOpenCvsAndGreyIsTheWeightedTruncatedMean)
{
    std::array<int, 256> r, g, b, grey;
    image.Histo(r.data(), g.data(), b.data(), grey.data());
    // Channel 0 of the matrix is blue, hence the order b, g, r.
    const std::array<int, 256>* ours[] = {&b, &g, &r};
    for (int channel = 0; channel < 3; ++channel) {
        cv::Mat histogram;
        const int channels[] = {channel};
        const int size[] = {256};
        // The upper bound is exclusive: 256 is needed for the value 255 to be counted.
        const float range[] = {0, 256};
        const float* ranges[] = {range};
        cv::calcHist(&before, 1, channels, cv::Mat(), histogram, 1, size, ranges);
        for (int i = 0; i < 256; ++i) ASSERT_EQ((*ours[channel])[i], histogram.at<float>(i)) << channel << " " << i;
    }
    // OpenCV's grey weighs 0.299, 0.587, 0.114 and rounds: this one is (30 r + 59 g + 11 b) / 100.
    std::array<int, 256> expectedGrey{};
    TMyDib greyed = image;
    greyed.ToGrey();
    const cv::Mat greyedMat = toMat(greyed);
    for (int y = 0; y < before.rows; ++y)
        for (int x = 0; x < before.cols; ++x) {
            const uint8_t* p = before.ptr(y) + x * before.channels();
            // Integer division truncates. The weights add up to 100, so the value stays within 0
            // to 255 and is a valid index.
            const int value = (30 * p[2] + 59 * p[1] + 11 * p[0]) / 100;
            ++expectedGrey[value];
            const uint8_t* q = greyedMat.ptr(y) + x * before.channels();
            ASSERT_TRUE(q[0] == value && q[1] == value && q[2] == value) << x << "," << y;
        }
    EXPECT_EQ(grey, expectedGrey);
}

TEST_P(PointOperationsTest, ModifyIsModifByteOnEveryPixel)
{
    TMyDib changed = image;
    changed.Modify(true, true, 90, -20, 100);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            int r, g, b, r2, g2, b2;
            image.GetPixelRGB(x, y, r, g, b);
            // ModifByte changes r, g and b in place. It takes -20 before 90, the reverse of their
            // order in the call of Modify.
            TMyDib::ModifByte(r, g, b, -20, 90, 100, true, true);
            changed.GetPixelRGB(x, y, r2, g2, b2);
            ASSERT_TRUE(r == r2 && g == g2 && b == b2) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Depths, PointOperationsTest, testing::Values(24, 32));

// Runs the operation on a single grey pixel and returns its red component. Lambdas without
// captures convert to the function pointer.
int componentAfter(void (*operation)(TMyDib&), int value)
{
    TMyDib image(1, 1, 24, 0);
    image.PutPixelRGB(0, 0, value, value, value);
    operation(image);
    int r, g, b;
    image.GetPixelRGB(0, 0, r, g, b);
    return r;
}

TEST(PointOperations, TheDefinitionsWorkedExamples)
{
    TMyDib image(1, 1, 24, 0);
    image.PutPixelRGB(0, 0, 200, 100, 50);
    image.ToGrey();
    int r, g, b;
    image.GetPixelRGB(0, 0, r, g, b);
    // (30 * 200 + 59 * 100 + 11 * 50) / 100 = 12450 / 100, truncated to 124.
    EXPECT_TRUE(r == 124 && g == 124 && b == 124);

    // The centre is 100, the second argument: 130 lies 30 above it and goes to 100 + 60 = 160, 40
    // would go to -20 and 200 to 300, which stop at 0 and 255.
    const auto contrast = [](TMyDib& i) { i.Contraste(128, 100); };
    EXPECT_EQ(componentAfter(contrast, 130), 160);  // twice as far from the centre
    EXPECT_EQ(componentAfter(contrast, 40), 0);
    EXPECT_EQ(componentAfter(contrast, 200), 255);

    const auto stretch = [](TMyDib& i) { i.DynaLut(50, 200); };
    // Between the bounds the value is (v - 50) * 255 / 150, truncated: 125 gives 127.5 and so 127,
    // 199 gives 253. From the upper bound on the result is 0, not 255.
    const std::pair<int, int> stretched[] = {{49, 0}, {50, 0}, {125, 127}, {199, 253}, {200, 0}, {255, 0}};
    for (auto [from, to] : stretched) EXPECT_EQ(componentAfter(stretch, from), to) << from;

    // A factor below 0 gives 0, not a wrapped byte; a product of 255 or more gives 255.
    EXPECT_EQ(componentAfter([](TMyDib& i) { i.ColorFilter(-1.5f, -1.5f, -1.5f); }, 100), 0);
    // 101 * 1.5 = 151.5, truncated.
    EXPECT_EQ(componentAfter([](TMyDib& i) { i.IncBrightness(1.5f); }, 101), 151);
    EXPECT_EQ(componentAfter([](TMyDib& i) { i.IncBrightness(2.6f); }, 99), 255);
}

TEST(PointOperations, SixteenBitImagesWorkOnTheirComponentsScaledTo255)
{
    TMyDib image(2, 1, 16, 0);
    image.PutPixelRGB(0, 0, 80, 160, 240);
    image.Brightness(20);  // 80 + 20 = 100 stored as 12, read as 96
    int r, g, b;
    image.GetPixelRGB(0, 0, r, g, b);
    // Five bits a component: 160 + 20 = 180 is stored as 22 and read as 176; 240 + 20 stops at
    // 255, is stored as 31 and read as 248.
    EXPECT_TRUE(r == 96 && g == 176 && b == 255 - 7) << r << " " << g << " " << b;
    image.Inverse();
    image.GetPixelRGB(0, 0, r, g, b);
    // Inversion works on the stored five bits: 12 becomes 19, read as 152, and 22 becomes 9, read
    // as 72.
    EXPECT_TRUE(r == 8 * (31 - 12) && g == 8 * (31 - 22) && b == 0) << r << " " << g << " " << b;
}

TEST(PointOperations, ImagesWithATableChangeAndCountTheirTableEntries)
{
    TMyDib image(8, 8, 4, 0);  // 64 pixels, all index 0, and 16 colours
    image.Inverse();
    int r, g, b;
    image.GetPixelRGB(3, 3, r, g, b);
    EXPECT_TRUE(r == 255 && g == 255 && b == 255);  // entry 0 was black
    std::array<int, 256> red, green, blue, grey;
    image.Histo(red.data(), green.data(), blue.data(), grey.data());
    int counted = 0;
    for (int count : red) counted += count;
    // One count for each of the 16 table entries, not for each of the 64 pixels.
    EXPECT_EQ(counted, 16);
    TMyDib twoColours(8, 8, 1, 0);
    twoColours.Histo(red.data(), green.data(), blue.data(), grey.data());
    // The arrays still hold the counts of the previous image, whose white entry 0 was counted in
    // red[255], so a sum of 0 also needs this call to reset them.
    EXPECT_EQ(red[0] + red[255], 0);
}

}  // namespace
