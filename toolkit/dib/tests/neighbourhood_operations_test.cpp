/*
 * Checks the neighbourhood filters against OpenCV on random 24- and 32-bit images, and on small
 * hand-made pictures whose results can be worked out by eye. In the random tests the operation
 * runs on a copy of the image while a matrix of the original feeds OpenCV. The inner part must
 * then match OpenCV's result and the band around it must match the original. Where rounding
 * differs, the expected values are computed from OpenCV's undivided sums instead.
 */
#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "toolkit/dib/my_dib.h"
#include "toolkit/dib/tests/opencv_images.h"

using namespace movalt::dib::testing;

namespace {

// The rectangle operations change x from 1 to width - 3 and y (from the top) from 1 to
// height - 3: a band of one pixel before and two after stays as it was. OpenCV filters every
// pixel, borders included, so the comparisons are over that inner part.
cv::Rect inner(const cv::Mat& mat)
{
    return cv::Rect(1, 1, mat.cols - 3, mat.rows - 3);
}

// Fails if a colour byte outside the inner part differs. The mask is 255 on the band and 0 inside,
// so differences within the inner part are dropped.
void expectBandUnchanged(const cv::Mat& after, const cv::Mat& before)
{
    cv::Mat mask(after.size(), CV_8U, cv::Scalar(255));
    mask(inner(after)).setTo(0);
    cv::Mat difference;
    // Flattened to one channel for the comparison, then regrouped into threes and split, because
    // countNonZero takes one plane at a time.
    cv::compare(colourChannels(after).reshape(1), colourChannels(before).reshape(1), difference, cv::CMP_NE);
    cv::Mat changed = difference.reshape(3);
    std::vector<cv::Mat> planes;
    cv::split(changed, planes);
    for (const cv::Mat& plane : planes) EXPECT_EQ(cv::countNonZero(plane & mask), 0);
}

class NeighbourhoodTest : public testing::TestWithParam<int> {
protected:
    // Must stay declared ahead of before, which is initialised from it. A width of 67 gives 24-bit
    // rows of 201 bytes, so padding is exercised as well.
    TMyDib image = randomImage(67, 45, GetParam(), 11);
    cv::Mat before = toMat(image);

    void expectInnerEqual(const TMyDib& result, const cv::Mat& expected)
    {
        const cv::Mat after = toMat(result);
        EXPECT_TRUE(sameMats(colourChannels(after)(inner(after)), colourChannels(expected)(inner(after))));
        expectBandUnchanged(after, before);
        // The filters leave the fourth byte of 32-bit pixels alone over the whole image, although
        // OpenCV filters it like any other channel.
        if (before.channels() == 4) {
            cv::Mat fourth[2];
            cv::extractChannel(after, fourth[0], 3);
            cv::extractChannel(before, fourth[1], 3);
            EXPECT_TRUE(sameMats(fourth[0], fourth[1]));
        }
    }

    // The weighted sums of a kernel (OpenCV's row, column order), divided toward zero.
    cv::Mat dividedSums(const cv::Mat& kernel, int divisor)
    {
        // Float sums are exact here, since the small integer weights keep them far below 2^24.
        cv::Mat sums;
        cv::filter2D(before, sums, CV_32F, kernel);
        cv::Mat result(before.size(), before.type());
        const cv::Mat flat = sums.reshape(1);
        // Shares its memory with result, so writing through this one-channel view fills the image.
        // The channels become extra columns, and one loop serves both depths.
        cv::Mat out = result.reshape(1);
        // The cast to int makes the division an integer one: a sum of 1007 over 9 gives 111, where
        // rounding would give 112. Saturation to 0 .. 255 comes after the division.
        for (int y = 0; y < flat.rows; ++y)
            for (int x = 0; x < flat.cols; ++x)
                out.at<uint8_t>(y, x) = cv::saturate_cast<uint8_t>(static_cast<int>(flat.at<float>(y, x)) / divisor);
        return result;
    }
};

TEST_P(NeighbourhoodTest, ErodeAndDilateAreOpenCvsInside)
{
    const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, {3, 3});
    // Two separate copies, so that the dilation does not start from the eroded image.
    TMyDib eroded = image, dilated = image;
    eroded.Erode();
    dilated.Dilate();
    cv::Mat expected;
    cv::erode(before, expected, square);
    expectInnerEqual(eroded, expected);
    cv::dilate(before, expected, square);
    expectInnerEqual(dilated, expected);
}

TEST_P(NeighbourhoodTest, SharpIsOpenCvsFilterAndAsymmetricKernelsWeighXFirst)
{
    TMyDib sharpened = image;
    sharpened.Sharp();
    // The weights add up to 9 - 8 = 1, so the filter's division by the sum changes nothing and
    // OpenCV's undivided result can be compared directly. The asymmetric kernel below also sums to
    // 1.
    const cv::Mat sharp = (cv::Mat_<float>(3, 3) << -1, -1, -1, -1, 9, -1, -1, -1, -1);
    cv::Mat expected;
    cv::filter2D(before, expected, -1, sharp);
    expectInnerEqual(sharpened, expected);

    // kernel[dx + 1][dy + 1]: OpenCV's kernel is indexed row (dy) first, hence the transpose.
    const int kernel[3][3] = {{0, 2, 0}, {-1, 1, 0}, {0, -1, 0}};
    TMyDib filtered = image;
    filtered.Filter(kernel);
    // The weight 2 at kernel[0][1] belongs to the left neighbour (dx -1, dy 0) and so lands in row
    // 1, column 0. No flip is needed, as filter2D correlates and does not mirror the kernel.
    cv::Mat transposed(3, 3, CV_32F);
    for (int dx = 0; dx < 3; ++dx)
        for (int dy = 0; dy < 3; ++dy) transposed.at<float>(dy, dx) = static_cast<float>(kernel[dx][dy]);
    cv::filter2D(before, expected, -1, transposed);
    expectInnerEqual(filtered, expected);
}

TEST_P(NeighbourhoodTest, GaussAndAverageTruncateWhereOpenCvRounds)
{
    // OpenCV's GaussianBlur and blur round the weighted mean; these truncate it.
    TMyDib gauss = image, average = image;
    gauss.Gauss();
    average.Average();
    expectInnerEqual(gauss, dividedSums((cv::Mat_<float>(3, 3) << 1, 2, 1, 2, 4, 2, 1, 2, 1), 16));
    expectInnerEqual(average, dividedSums(cv::Mat::ones(3, 3, CV_32F), 9));

    // The row loops of the two kernels give what the general filter gives.
    const int gaussKernel[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
    TMyDib filtered = image;
    filtered.Filter(gaussKernel);
    // Compares whole blocks, so the two paths must also agree on the band they leave alone.
    EXPECT_EQ(filtered.block(), gauss.block());

    cv::Mat rounded;
    cv::GaussianBlur(before, rounded, {3, 3}, 0);
    cv::Mat difference;
    cv::absdiff(colourChannels(toMat(gauss))(inner(before)), colourChannels(rounded)(inner(before)), difference);
    double largest;
    cv::minMaxLoc(difference.reshape(1), nullptr, &largest);
    // Truncating and rounding the same mean differ by at most one level.
    EXPECT_LE(largest, 1.0);
}

TEST_P(NeighbourhoodTest, RectanglesKeepTheirBandAndKernelsSummingToZeroChangeNothing)
{
    TMyDib part = image;
    part.Erode(10, 5, 20, 12);
    cv::Mat expected;
    cv::erode(before, expected, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
    const cv::Mat after = toMat(part);
    // The rectangle spans x 10 .. 29 and y 5 .. 16. Losing one pixel before and two after leaves x
    // 11 .. 27 and y 6 .. 14, which is 17 x 9.
    const cv::Rect changed(11, 6, 17, 9);
    EXPECT_TRUE(sameMats(colourChannels(after)(changed), colourChannels(expected)(changed)));
    // Puts the original pixels back into the changed area of a copy. If the result equals the
    // original image, nothing outside that area was altered.
    cv::Mat outside = colourChannels(after).clone();
    colourChannels(before)(changed).copyTo(outside(changed));
    EXPECT_TRUE(sameMats(outside, colourChannels(before)));

    const int edges[3][3] = {{0, -1, 0}, {-1, 4, -1}, {0, -1, 0}};
    // The first three calls must do nothing: the kernel sums to 0 and offers no divisor, and the
    // two rectangles start left of the image and just past its last row. One comparison at the end
    // covers them all, because only the clipped Gauss may leave a trace.
    TMyDib same = image;
    same.Filter(edges);
    same.Gauss(-1, 0, 10, 10);
    same.Gauss(0, image.Height(), 10, 10);
    same.Gauss(60, 40, 100000, 100000);  // clipped to the image: 7 x 5, so 4 x 2 inner pixels change
    TMyDib clipped = image;
    clipped.Gauss(60, 40, 7, 5);
    EXPECT_EQ(same.block(), clipped.block());
}

INSTANTIATE_TEST_SUITE_P(Depths, NeighbourhoodTest, testing::Values(24, 32));

TEST(Neighbourhood, OneColourStaysUnderEveryFilter)
{
    // Each filter reproduces a constant value c: 16c / 16, 9c / 9, 9c - 8c, and the minimum,
    // maximum or median of equal values.
    TMyDib image(9, 7, 32, 0);
    image.FillColor(90, 140, 230);
    const std::vector<uint8_t> before = image.block();
    image.Gauss();
    image.Average();
    image.Sharp();
    image.Erode();
    image.Dilate();
    image.Median(false);
    EXPECT_EQ(image.block(), before);
}

TEST(Neighbourhood, ImagesWithATableAreFilteredOnTheirColours)
{
    // A grey-level 8-bit image filters as its 32-bit copy does, the results put back as indices.
    BITMAPINFOHEADER header;
    header.biWidth = 12;
    header.biHeight = 10;
    header.biBitCount = 8;
    TMyDib indexed(header);
    // Entry i is the grey of level i, so every level has an exact entry and putting a result back
    // as an index loses nothing.
    for (int i = 0; i < 256; ++i) {
        uint8_t* entry = indexed.Colors() + i * 4;
        entry[0] = entry[1] = entry[2] = static_cast<uint8_t>(i);
    }
    TMyDib direct(12, 10, 32, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const int level = (x * 37 + y * 101) % 256;
            indexed.PutPixelRGB(x, y, level, level, level);
            direct.PutPixelRGB(x, y, level, level, level);
        }
    // The second operation runs on the output of the first, so indices written back by the
    // dilation must themselves be readable as colours.
    indexed.Dilate();
    direct.Dilate();
    indexed.Median(true);
    direct.Median(true);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            int r, g, b, r2, g2, b2;
            indexed.GetPixelRGB(x, y, r, g, b);
            direct.GetPixelRGB(x, y, r2, g2, b2);
            ASSERT_TRUE(r == r2 && g == g2 && b == b2) << x << "," << y;
        }
}

TEST(Neighbourhood, MedianOfTheCrossRemovesLoneDotsAndKeepsLines)
{
    TMyDib image(9, 9, 24, 0);
    image.SetTopDown(false);
    // The cross is the pixel and two neighbours in each of the four directions. The dot is one
    // bright value among nine, so the median there is 0.
    image.PutPixelRGB(4, 4, 255, 255, 255);  // a dot
    // On the line the horizontal arm supplies five of the nine values, just enough to make the
    // line's own colour the middle one.
    for (int x = 0; x < 9; ++x) image.PutPixelRGB(x, 2, 200, 100, 50);  // a line, 2 rows from the bottom
    image.Median(false);
    int r, g, b;
    image.GetPixelRGB(4, 4, r, g, b);
    EXPECT_EQ(r, 0);
    image.GetPixelRGB(4, 2, r, g, b);
    EXPECT_TRUE(r == 200 && g == 100 && b == 50);
    // With true the result is grey: all three components become 200, the line's red and also its
    // largest component.
    image.Median(true);
    image.GetPixelRGB(4, 2, r, g, b);
    EXPECT_TRUE(r == 200 && g == 200 && b == 200);
}

TEST(Neighbourhood, DetrameCopiesOddRowsDownOrEvenRowsUp)
{
    // Gives row y a red of y * 10, counted from the bottom, and returns the reds afterwards, so
    // each number shows which row it was copied from.
    const auto rows = [](int mode) {
        TMyDib image(2, 5, 24, 0);
        image.SetTopDown(false);
        for (int y = 0; y < 5; ++y) image.PutPixelRGB(1, y, y * 10, 0, 0);
        image.Detrame(mode);
        std::vector<int> reds;
        for (int y = 0; y < 5; ++y) {
            int r, g, b;
            image.GetPixelRGB(1, y, r, g, b);
            reds.push_back(r);
        }
        EXPECT_EQ(image.DescreeningMode(), mode < 0 ? -1 : mode);
        return reds;
    };
    // Row 4 would need a row 5 to copy from and therefore keeps its own value.
    EXPECT_EQ(rows(1), (std::vector<int>{10, 10, 30, 30, 40}));
    EXPECT_EQ(rows(0), (std::vector<int>{0, 0, 20, 20, 40}));
    // A negative mode leaves the rows alone and is reported as -1.
    EXPECT_EQ(rows(-1), (std::vector<int>{0, 10, 20, 30, 40}));
}

}  // namespace
