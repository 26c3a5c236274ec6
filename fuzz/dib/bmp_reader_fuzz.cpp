// Feeds any bytes to the BMP reader: it must refuse them with a reason or hold an image whose
// every pixel can be read, counted and filtered without a step outside its buffer.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/dib/bmp_file.h"
#include "toolkit/dib/my_dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TDib dib;
    std::string error;
    if (!movalt::dib::readBmp(std::span(data, size), dib, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    TMyDib image(dib);
    for (int y = 0; y < image.Height() && y < 65536; ++y)
        for (int x = 0; x < image.Width() && x < 65536; ++x) {
            int r, g, b;
            image.GetPixelRGB(static_cast<uint16_t>(x), static_cast<uint16_t>(y), r, g, b);
        }
    std::array<int, 256> red, green, blue, grey;
    image.Histo(red.data(), green.data(), blue.data(), grey.data());
    image.Erode();
    image.Median(true);
    image.Brightness(10);
    return 0;
}
