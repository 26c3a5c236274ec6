/*
 * Builds 32-bit images by walking memory rows and writing blue, green and red in place, either
 * from another image decoded pixel by pixel or from packed three-byte values. The fourth byte of
 * each pixel is not written here.
 */
#include "toolkit/dib/dib_rgb.h"

TDibRGB::TDibRGB(const TMyDib* source)
{
    if (!source || !source->IsOK()) return;
    static_cast<TMyDib&>(*this) = TMyDib(source->Width(), source->Height(), 32, movalt::dib::rgbColours);
    for (int32_t row = 0; row < height_; ++row) {
        uint8_t* pixel = Bits() + static_cast<size_t>(row) * stride_;
        // Every pixel is read in its own row: none is out of reach of the coordinates.
        for (int32_t x = 0; x < width_; ++x, pixel += 4) {
            int r = 0, g = 0, b = 0;
            // The result is not needed: a refused index leaves the zeros set above, so the pixel
            // becomes black.
            source->readColour(row, x, r, g, b);
            pixel[0] = static_cast<uint8_t>(b);
            pixel[1] = static_cast<uint8_t>(g);
            pixel[2] = static_cast<uint8_t>(r);
        }
    }
}

TDibRGB::TDibRGB(int32_t width, int32_t height, const uint8_t* bits)
    : TMyDib(width, height, 32, movalt::dib::rgbColours)
{
    if (!bits) return;
    for (int32_t row = 0; row < height_; ++row) {
        uint8_t* pixel = Bits() + static_cast<size_t>(row) * stride_;
        for (int32_t x = 0; x < width_; ++x, pixel += 4, bits += 3) {
            pixel[0] = bits[0];
            pixel[1] = bits[1];
            pixel[2] = bits[2];
        }
    }
}
