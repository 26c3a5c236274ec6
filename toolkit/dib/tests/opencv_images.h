#pragma once

#include <cstring>
#include <random>

#include <opencv2/core.hpp>

#include "toolkit/dib/my_dib.h"

// Bridges between the images of the tests and OpenCV's: rows top-down there, bottom-up here.
namespace movalt::dib::testing {

inline cv::Mat toMat(const TMyDib& image)
{
    const int channels = image.BitsPixel() / 8;
    cv::Mat mat(image.Height(), image.Width(), CV_8UC(channels));
    for (int y = 0; y < image.Height(); ++y)
        std::memcpy(mat.ptr(y), image.Bits() + static_cast<size_t>(image.Height() - 1 - y) * image.Stride(),
                    static_cast<size_t>(image.Width()) * channels);
    return mat;
}

// A 24- or 32-bit image of random pixels (fourth bytes included).
inline TMyDib randomImage(int width, int height, int bitsPerPixel, unsigned seed = 7)
{
    TMyDib image(width, height, bitsPerPixel, 0);
    std::mt19937 random(seed);
    for (int row = 0; row < height; ++row)
        for (int i = 0; i < width * bitsPerPixel / 8; ++i)
            image.Bits()[static_cast<size_t>(row) * image.Stride() + i] = static_cast<uint8_t>(random());
    return image;
}

// The three colour channels of a 3- or 4-channel image.
inline cv::Mat colourChannels(const cv::Mat& mat)
{
    if (mat.channels() == 3) return mat;
    cv::Mat out[] = {cv::Mat(mat.size(), CV_8UC3)};
    int pairs[] = {0, 0, 1, 1, 2, 2};
    cv::mixChannels(&mat, 1, out, 1, pairs, 3);
    return out[0];
}

inline bool sameMats(const cv::Mat& a, const cv::Mat& b)
{
    return a.size() == b.size() && a.type() == b.type() && cv::countNonZero(a.reshape(1) != b.reshape(1)) == 0;
}

}  // namespace movalt::dib::testing
