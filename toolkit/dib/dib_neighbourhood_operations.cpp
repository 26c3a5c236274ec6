#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "toolkit/dib/my_dib.h"
#include "toolkit/dib/neighbourhood_rows.h"

// The neighbourhood operations. 24- and 32-bit images are filtered in place, row by row: the
// rows below the current one are kept as they were before it was overwritten. Other depths are
// filtered on a 24-bit working copy of their colours, whose results are then put back pixel by pixel.

using namespace movalt::dib;

namespace {

// Pixels to process, as inclusive memory rows and columns.
struct Area {
    int32_t firstRow, lastRow, firstColumn, lastColumn;
};

constexpr int gaussKernel[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
constexpr int averageKernel[3][3] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
constexpr int sharpKernel[3][3] = {{-1, -1, -1}, {-1, 9, -1}, {-1, -1, -1}};

// The pixels a rectangle operation changes: x from x0 + 1 to x1 - 2 and y from y0 + 1 to y1 - 2,
// y counted from the top, where x1 and y1 are the rectangle's last column and row inside the image.
std::optional<Area> rectangleArea(int32_t width, int32_t height, int x0, int y0, int w, int h)
{
    if (x0 < 0 || x0 >= width || y0 < 0 || y0 >= height) return std::nullopt;
    const int64_t x1 = std::min<int64_t>(int64_t{x0} + w - 1, width - 1);
    const int64_t y1 = std::min<int64_t>(int64_t{y0} + h - 1, height - 1);
    const int64_t firstX = x0 + 1, lastX = x1 - 2, firstY = y0 + 1, lastY = y1 - 2;
    if (firstX > lastX || firstY > lastY) return std::nullopt;
    return Area{static_cast<int32_t>(height - 1 - lastY), static_cast<int32_t>(height - 1 - firstY),
                static_cast<int32_t>(firstX), static_cast<int32_t>(lastX)};
}

// Runs kernel(rows, out, begin, end, pixelBytes) for each row of the area over an image of pixelBytes-byte
// pixels, reach rows either side. Only the component bytes of the results are stored: the fourth
// byte of a 32-bit pixel stays.
template <typename Kernel>
void overRows(uint8_t* bits, int32_t stride, int32_t pixelBytes, const Area& area, int32_t reach, Kernel kernel)
{
    const int32_t begin = area.firstColumn * pixelBytes, end = (area.lastColumn + 1) * pixelBytes;
    std::vector<std::vector<uint8_t>> below(static_cast<size_t>(reach), std::vector<uint8_t>(static_cast<size_t>(stride)));
    for (int32_t j = 1; j <= reach; ++j)
        std::memcpy(below[j - 1].data(), bits + static_cast<size_t>(area.firstRow - j) * stride, stride);
    std::vector<uint8_t> out(static_cast<size_t>(stride));
    std::vector<const uint8_t*> rows(static_cast<size_t>(2 * reach + 1));
    for (int32_t row = area.firstRow; row <= area.lastRow; ++row) {
        uint8_t* line = bits + static_cast<size_t>(row) * stride;
        for (int32_t dy = -reach; dy <= reach; ++dy)
            rows[dy + reach] = dy > 0 ? below[dy - 1].data() : line - static_cast<ptrdiff_t>(dy) * stride;
        kernel(rows.data(), out.data(), begin, end, pixelBytes);
        std::rotate(below.rbegin(), below.rbegin() + 1, below.rend());
        std::memcpy(below.front().data(), line, stride);
        if (pixelBytes == 4) {
            // Whole words, so that the loop vectorises: components from out, the fourth byte kept.
            const uint8_t* result = out.data();
            for (int32_t i = begin; i < end; i += 4) {
                uint32_t kept, computed;
                std::memcpy(&kept, line + i, 4);
                std::memcpy(&computed, result + i, 4);
                const uint32_t merged = (computed & 0x00FFFFFFu) | (kept & 0xFF000000u);
                std::memcpy(line + i, &merged, 4);
            }
        } else {
            std::memcpy(line + begin, out.data() + begin, end - begin);
        }
    }
}

}  // namespace

class TMyDib::NeighbourhoodPass {
public:
    template <typename Kernel>
    static void run(TMyDib& image, const Area& area, int32_t reach, Kernel kernel)
    {
        if (image.bitsPerPixel_ == 24 || image.bitsPerPixel_ == 32) {
            overRows(image.Bits(), image.stride_, image.bitsPerPixel_ / 8, area, reach, kernel);
            return;
        }
        // The colours of every pixel as 3-byte pixels, in the same rows.
        const int32_t width = image.width_, height = image.height_, stride = width * 3;
        std::vector<uint8_t> colours(static_cast<size_t>(stride) * height);
        for (int32_t row = 0; row < height; ++row)
            for (int32_t x = 0; x < width; ++x) {
                int r = 0, g = 0, b = 0;
                image.readColour(row, x, r, g, b);
                uint8_t* pixel = colours.data() + static_cast<size_t>(row) * stride + x * 3;
                pixel[0] = static_cast<uint8_t>(b);
                pixel[1] = static_cast<uint8_t>(g);
                pixel[2] = static_cast<uint8_t>(r);
            }
        overRows(colours.data(), stride, 3, area, reach, kernel);
        for (int32_t row = area.firstRow; row <= area.lastRow; ++row)
            for (int32_t x = area.firstColumn; x <= area.lastColumn; ++x) {
                const uint8_t* pixel = colours.data() + static_cast<size_t>(row) * stride + x * 3;
                image.writeColour(row, x, pixel[2], pixel[1], pixel[0]);
            }
    }

    template <typename Kernel>
    static void rectangle(TMyDib& image, int x0, int y0, int w, int h, Kernel kernel)
    {
        image.Reset();
        if (!image.IsOK()) return;
        if (const auto area = rectangleArea(image.width_, image.height_, x0, y0, w, h)) run(image, *area, 1, kernel);
    }
};

void TMyDib::Filter(const int kernel[3][3], int x0, int y0, int w, int h)
{
    if (!kernel) return;
    int64_t sum = 0, magnitude = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            sum += kernel[i][j];
            magnitude += std::llabs(kernel[i][j]);
        }
    if (sum == 0) return;
    // 32-bit sums are exact while the weights are modest; any int weights fit 64 bits.
    const bool wide = magnitude * 255 > INT32_MAX;
    rows::Scratch scratch;
    NeighbourhoodPass::rectangle(*this, x0, y0, w, h,
                                 [&](const uint8_t* const* rows, uint8_t* out, int32_t begin, int32_t end, int32_t pixelBytes) {
                                     rows::filter(kernel, sum, wide, rows, out, begin, end, pixelBytes, scratch);
                                 });
}

void TMyDib::Filter(const int kernel[3][3])
{
    Filter(kernel, 0, 0, width_, height_);
}

void TMyDib::Sharp(int x0, int y0, int w, int h)
{
    Filter(sharpKernel, x0, y0, w, h);
}

void TMyDib::Sharp()
{
    Sharp(0, 0, Width(), Height());
}

void TMyDib::Gauss(int x0, int y0, int w, int h)
{
    rows::Scratch scratch;
    NeighbourhoodPass::rectangle(*this, x0, y0, w, h,
                                 [&](const uint8_t* const* rows, uint8_t* out, int32_t begin, int32_t end, int32_t pixelBytes) {
                                     rows::gauss(rows, out, begin, end, pixelBytes, scratch);
                                 });
}

void TMyDib::Gauss()
{
    Gauss(0, 0, Width(), Height());
}

void TMyDib::Average(int x0, int y0, int w, int h)
{
    rows::Scratch scratch;
    NeighbourhoodPass::rectangle(*this, x0, y0, w, h,
                                 [&](const uint8_t* const* rows, uint8_t* out, int32_t begin, int32_t end, int32_t pixelBytes) {
                                     rows::average(rows, out, begin, end, pixelBytes, scratch);
                                 });
}

void TMyDib::Average()
{
    Average(0, 0, Width(), Height());
}

void TMyDib::Erode(int x0, int y0, int w, int h)
{
    rows::Scratch scratch;
    NeighbourhoodPass::rectangle(*this, x0, y0, w, h,
                                 [&](const uint8_t* const* rows, uint8_t* out, int32_t begin, int32_t end, int32_t pixelBytes) {
                                     rows::erode(rows, out, begin, end, pixelBytes, scratch);
                                 });
}

void TMyDib::Erode()
{
    Erode(0, 0, Width(), Height());
}

void TMyDib::Dilate(int x0, int y0, int w, int h)
{
    rows::Scratch scratch;
    NeighbourhoodPass::rectangle(*this, x0, y0, w, h,
                                 [&](const uint8_t* const* rows, uint8_t* out, int32_t begin, int32_t end, int32_t pixelBytes) {
                                     rows::dilate(rows, out, begin, end, pixelBytes, scratch);
                                 });
}

void TMyDib::Dilate()
{
    Dilate(0, 0, Width(), Height());
}

void TMyDib::Median(bool grey)
{
    Reset();
    if (!IsOK() || width_ < 5 || height_ < 5) return;
    const Area area{2, height_ - 3, 2, width_ - 3};
    NeighbourhoodPass::run(*this, area, 2,
                           [grey](const uint8_t* const* rows, uint8_t* out, int32_t begin, int32_t end, int32_t pixelBytes) {
                               rows::medianCross(rows, out, begin, end, pixelBytes);
                               if (grey)
                                   for (int32_t i = begin; i < end; i += pixelBytes) out[i] = out[i + 1] = out[i + 2];
                           });
}

void TMyDib::Detrame(int mode)
{
    Reset();
    if (!IsOK() || mode < 0) return;
    // Rows are copied whole; a 32-bit pixel keeps its fourth byte, as the pixel accessors do.
    const auto copyRow = [this](int32_t from, int32_t to) {
        const uint8_t* source = Bits() + static_cast<size_t>(from) * stride_;
        uint8_t* target = Bits() + static_cast<size_t>(to) * stride_;
        if (bitsPerPixel_ == 32) {
            for (int32_t x = 0; x < width_; ++x) std::memcpy(target + x * 4, source + x * 4, 3);
        } else {
            std::memcpy(target, source, stride_);
        }
    };
    if (mode) {
        for (int32_t y = 1; y < height_; y += 2) copyRow(y, y - 1);
    } else {
        for (int32_t y = 0; y < height_ - 2; y += 2) copyRow(y, y + 1);
    }
    descreeningMode_ = mode;
}
