// Each operation on a 1920 x 1080 32-bit image, then OpenCV's counterpart on the same pixels.
// OpenCV runs on one thread, as these operations do. Where the definitions differ (rounding,
// weights, the shape of the median) the pair is timed all the same and named so.

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <random>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "toolkit/dib/my_dib.h"

namespace {

constexpr int width = 1920, height = 1080;

const TMyDib& sourceImage()
{
    static const TMyDib image = [] {
        TMyDib made(width, height, 32, 0);
        std::mt19937 random(1);
        for (int i = 0; i < made.Stride() * height; ++i) made.Bits()[i] = static_cast<uint8_t>(random());
        return made;
    }();
    return image;
}

const cv::Mat& sourceMat()
{
    static const cv::Mat mat = [] {
        cv::setNumThreads(1);
        cv::Mat made(height, width, CV_8UC4);
        for (int y = 0; y < height; ++y)
            std::memcpy(made.ptr(y), sourceImage().Bits() + static_cast<size_t>(height - 1 - y) * sourceImage().Stride(),
                        width * 4);
        return made;
    }();
    return mat;
}

template <typename Operation>
void runOurs(benchmark::State& state, Operation operation)
{
    TMyDib image = sourceImage();
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(image.Bits(), sourceImage().Bits(), static_cast<size_t>(image.Stride()) * height);
        state.ResumeTiming();
        operation(image);
        benchmark::DoNotOptimize(image.Bits());
    }
}

template <typename Operation>
void runOpenCv(benchmark::State& state, Operation operation)
{
    const cv::Mat& source = sourceMat();
    cv::Mat target(source.size(), source.type());
    for (auto _ : state) {
        operation(source, target);
        benchmark::DoNotOptimize(target.data);
    }
}

std::array<uint8_t, 256> table()
{
    std::array<uint8_t, 256> entries;
    for (int i = 0; i < 256; ++i) entries[i] = static_cast<uint8_t>(255 - i / 3);
    return entries;
}

cv::Mat cvTable()
{
    cv::Mat entries(1, 256, CV_8UC4);
    const auto same = table();
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 4; ++c) entries.ptr(0)[i * 4 + c] = c < 3 ? same[i] : static_cast<uint8_t>(i);
    return entries;
}

cv::Mat contrastTable()
{
    cv::Mat entries(1, 256, CV_8UC4);
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 4; ++c)
            entries.ptr(0)[i * 4 + c] = c < 3 ? cv::saturate_cast<uint8_t>(i + ((i - 128) * 90 >> 7)) : static_cast<uint8_t>(i);
    return entries;
}

const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, {3, 3});

void Brightness(benchmark::State& s) { runOurs(s, [](TMyDib& i) { i.Brightness(40); }); }
void Brightness_OpenCV_add(benchmark::State& s) { runOpenCv(s, [](const cv::Mat& a, cv::Mat& b) { cv::add(a, cv::Scalar(40, 40, 40, 0), b); }); }
void Contraste(benchmark::State& s) { runOurs(s, [](TMyDib& i) { i.Contraste(90, 128); }); }
void Contraste_OpenCV_LUT(benchmark::State& s)
{
    const cv::Mat entries = contrastTable();
    runOpenCv(s, [&](const cv::Mat& a, cv::Mat& b) { cv::LUT(a, entries, b); });
}
void ApplyLuts(benchmark::State& s)
{
    const auto entries = table();
    runOurs(s, [&](TMyDib& i) { i.ApplyLuts(entries.data(), entries.data(), entries.data()); });
}
void ApplyLuts_OpenCV_LUT(benchmark::State& s)
{
    const cv::Mat entries = cvTable();
    runOpenCv(s, [&](const cv::Mat& a, cv::Mat& b) { cv::LUT(a, entries, b); });
}
void DynaLut(benchmark::State& s) { runOurs(s, [](TMyDib& i) { i.DynaLut(50, 200); }); }
void DynaLut_OpenCV_LUT(benchmark::State& s)
{
    cv::Mat entries(1, 256, CV_8UC4);
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 4; ++c)
            entries.ptr(0)[i * 4 + c] =
                c == 3 ? static_cast<uint8_t>(i) : i >= 50 && i < 200 ? static_cast<uint8_t>((i - 50) * (255.0f / 150)) : 0;
    runOpenCv(s, [&](const cv::Mat& a, cv::Mat& b) { cv::LUT(a, entries, b); });
}
void Modify(benchmark::State& s) { runOurs(s, [](TMyDib& i) { i.Modify(true, true, 90, -20, 128); }); }
void Modify_OpenCV_cvtColor_LUT_otherGrey(benchmark::State& s)
{
    const cv::Mat entries = contrastTable();
    cv::Mat grey, colour;
    runOpenCv(s, [&](const cv::Mat& a, cv::Mat& b) {
        cv::cvtColor(a, grey, cv::COLOR_BGRA2GRAY);
        cv::cvtColor(grey, colour, cv::COLOR_GRAY2BGRA);
        cv::LUT(colour, entries, b);
    });
}
void Inverse(benchmark::State& s) { runOurs(s, [](TMyDib& i) { i.Inverse(); }); }
void Inverse_OpenCV_xor(benchmark::State& s) { runOpenCv(s, [](const cv::Mat& a, cv::Mat& b) { cv::bitwise_xor(a, cv::Scalar(255, 255, 255, 0), b); }); }
void ColorFilter(benchmark::State& s) { runOurs(s, [](TMyDib& i) { i.ColorFilter(1.2f, 0.8f, 1.1f); }); }
void ColorFilter_OpenCV_multiply_rounds(benchmark::State& s)
{
    runOpenCv(s, [](const cv::Mat& a, cv::Mat& b) { cv::multiply(a, cv::Scalar(1.1, 0.8, 1.2, 1.0), b); });
}
void ToGrey(benchmark::State& s) { runOurs(s, [](TMyDib& i) { i.ToGrey(); }); }
void ToGrey_OpenCV_cvtColor_otherWeights(benchmark::State& s)
{
    runOpenCv(s, [](const cv::Mat& a, cv::Mat& b) { cv::cvtColor(a, b, cv::COLOR_BGRA2GRAY); });
}
void Histo(benchmark::State& s)
{
    std::array<int, 256> r, g, b, grey;
    const TMyDib& image = sourceImage();
    for (auto _ : s) {
        image.Histo(r.data(), g.data(), b.data(), grey.data());
        benchmark::DoNotOptimize(r.data());
    }
}
void Histo_OpenCV_calcHist(benchmark::State& s)
{
    const cv::Mat& source = sourceMat();
    cv::Mat histogram;
    const int size[] = {256};
    const float range[] = {0, 256};
    const float* ranges[] = {range};
    for (auto _ : s)
        for (int channel = 0; channel < 3; ++channel) {
            const int channels[] = {channel};
            cv::calcHist(&source, 1, channels, cv::Mat(), histogram, 1, size, ranges);
            benchmark::DoNotOptimize(histogram.data);
        }
}
void Sharp(benchmark::State& s) { runOurs(s, [](TMyDib& i) { i.Sharp(); }); }
void Sharp_OpenCV_filter2D(benchmark::State& s)
{
    const cv::Mat kernel = (cv::Mat_<float>(3, 3) << -1, -1, -1, -1, 9, -1, -1, -1, -1);
    runOpenCv(s, [&](const cv::Mat& a, cv::Mat& b) { cv::filter2D(a, b, -1, kernel); });
}
void Filter(benchmark::State& s)
{
    static const int kernel[3][3] = {{1, 1, 1}, {1, 3, 1}, {1, 1, 1}};
    runOurs(s, [](TMyDib& i) { i.Filter(kernel); });
}
void Filter_OpenCV_filter2D_rounds(benchmark::State& s)
{
    const cv::Mat kernel = (cv::Mat_<float>(3, 3) << 1, 1, 1, 1, 3, 1, 1, 1, 1) / 11.0f;
    runOpenCv(s, [&](const cv::Mat& a, cv::Mat& b) { cv::filter2D(a, b, -1, kernel); });
}
void Gauss(benchmark::State& s) { runOurs(s, [](TMyDib& i) { i.Gauss(); }); }
void Gauss_OpenCV_GaussianBlur_rounds(benchmark::State& s)
{
    runOpenCv(s, [](const cv::Mat& a, cv::Mat& b) { cv::GaussianBlur(a, b, {3, 3}, 0); });
}
void Average(benchmark::State& s) { runOurs(s, [](TMyDib& i) { i.Average(); }); }
void Average_OpenCV_blur_rounds(benchmark::State& s) { runOpenCv(s, [](const cv::Mat& a, cv::Mat& b) { cv::blur(a, b, {3, 3}); }); }
void Erode(benchmark::State& s) { runOurs(s, [](TMyDib& i) { i.Erode(); }); }
void Erode_OpenCV_erode(benchmark::State& s) { runOpenCv(s, [](const cv::Mat& a, cv::Mat& b) { cv::erode(a, b, square); }); }
void Dilate(benchmark::State& s) { runOurs(s, [](TMyDib& i) { i.Dilate(); }); }
void Dilate_OpenCV_dilate(benchmark::State& s) { runOpenCv(s, [](const cv::Mat& a, cv::Mat& b) { cv::dilate(a, b, square); }); }
void MedianCross(benchmark::State& s) { runOurs(s, [](TMyDib& i) { i.Median(false); }); }
void MedianCross_OpenCV_medianBlur3_box(benchmark::State& s)
{
    runOpenCv(s, [](const cv::Mat& a, cv::Mat& b) { cv::medianBlur(a, b, 3); });
}

}  // namespace

#define PAIR(name, reference)                                          \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseRealTime();     \
    BENCHMARK(reference)->Unit(benchmark::kMillisecond)->UseRealTime();

PAIR(Brightness, Brightness_OpenCV_add)
PAIR(Contraste, Contraste_OpenCV_LUT)
PAIR(ApplyLuts, ApplyLuts_OpenCV_LUT)
PAIR(DynaLut, DynaLut_OpenCV_LUT)
PAIR(Modify, Modify_OpenCV_cvtColor_LUT_otherGrey)
PAIR(Inverse, Inverse_OpenCV_xor)
PAIR(ColorFilter, ColorFilter_OpenCV_multiply_rounds)
PAIR(ToGrey, ToGrey_OpenCV_cvtColor_otherWeights)
PAIR(Histo, Histo_OpenCV_calcHist)
PAIR(Sharp, Sharp_OpenCV_filter2D)
PAIR(Filter, Filter_OpenCV_filter2D_rounds)
PAIR(Gauss, Gauss_OpenCV_GaussianBlur_rounds)
PAIR(Average, Average_OpenCV_blur_rounds)
PAIR(Erode, Erode_OpenCV_erode)
PAIR(Dilate, Dilate_OpenCV_dilate)
PAIR(MedianCross, MedianCross_OpenCV_medianBlur3_box)

BENCHMARK_MAIN();
