#pragma once

#include <cstdint>

#include "platform/dib/device_context.h"
#include "platform/dib/dib.h"

// A device-independent bitmap with pixel access by coordinates and image processing: point
// operations over every pixel (or, for images with a colour table, every table entry) and 3 x 3
// neighbourhood filters.
//
// Coordinates: x counts from the left; y counts rows from the bottom of the image, or from its top
// when top-down is set (the default), so that (0, 0) is then the top-left pixel. Components are
// 0..255; a 16-bit pixel keeps 5 bits of each (c / 8 stored, read back as the stored value x 8).
class TMyDib : public TDib {
public:
    TMyDib();
    explicit TMyDib(const TDib& dib);
    // A new image of width x height with the given depth, zeroed pixels, and a colour table of the
    // palette indices 0, 1, 2 ... when mode is movalt::dib::paletteIndices, else of the system
    // palette's first colours. Throws movalt::dib::DibError for a size or depth it cannot hold.
    TMyDib(int32_t width, int32_t height, int32_t bitsPerPixel, uint16_t mode);
    explicit TMyDib(const BITMAPINFOHEADER& header);
    // The same, then the pixels copied from bits (CopyBits).
    TMyDib(const BITMAPINFOHEADER& header, const uint8_t* bits);

    // Takes width, height, depth and colour count from the header again, and clears the
    // de-screening mode.
    void Reset();

    bool TopDown() const { return topDown_; }
    void SetTopDown(bool topDown) { topDown_ = topDown; }
    int32_t DescreeningMode() const { return descreeningMode_; }

    // Pixel access. A coordinate outside the image, an index past the colour table or a depth
    // without the operation is refused: false, nothing written, outputs untouched. Components
    // given outside 0..255 are clamped. On 8-bit images a colour not in the table is refused; on
    // 4-bit images putting a pixel recolours its colour-table entry; 1-bit images are read only.
    bool PutPixelRGB(uint16_t x, uint16_t y, int r, int g, int b);
    bool GetPixelRGB(uint16_t x, uint16_t y, int& r, int& g, int& b) const;
    // The colour as 0x00BBGGRR (r + 256 g + 65536 b), also stored in colour; 0 when refused.
    uint32_t GetPixelColor(uint16_t x, uint16_t y, uint32_t& colour) const;

    // Every pixel (24, 32, 16 and 8 bits) or every colour-table entry (4 bits) takes the colour;
    // on 8-bit images the pixels take the table index of the colour, and nothing changes when the
    // table lacks it.
    void FillColor(int r, int g, int b);
    // Copies the pixel rows as they lie in memory (bottom-up, each padded to 32 bits): the caller
    // hands a buffer of Stride() x height bytes.
    void CopyBits(const uint8_t* bits);
    // Puts the pixels of a buffer of 3-byte r, g, b values given column by column (x outer, y
    // inner), three bytes per pixel also where a pixel is refused.
    void CopyBitsRGB(const uint8_t* bits);
    // Draws the bottom-left w x h pixels of the image at 0, 0 of dc (clipped to the image).
    bool Render(movalt::dib::DeviceContext& dc, int32_t w, int32_t h) const;

    // Point operations: each component v of 0..255 becomes the result, clamped to 0..255.
    void Brightness(int d);                        // v + d
    void Contraste(int k, int c);                  // v + ((v - c) x k >> 7)
    void ColorFilter(float fr, float fg, float fb);  // v x factor, truncated
    void IncBrightness(float f);
    void DecBrightness(float f);
    void ToGrey();                                 // (30 r + 59 g + 11 b) / 100 in all three
    void Inverse();                                // 255 - v
    void ApplyLuts(const uint8_t* lr, const uint8_t* lg, const uint8_t* lb);
    // One table: 0 below lo and from hi on, (i - lo) x (255 / (hi - lo)) in between.
    void DynaLut(uint8_t lo, uint8_t hi);
    void Modify(bool grey, bool invert, int contrast, int brightness, uint8_t centre);
    // Grey, then invert, then contrast (when not 0), then brightness (when not 0).
    static void ModifByte(int& r, int& g, int& b, int brightness, int contrast, int centre, bool grey, bool invert);
    // Four tables of 256 counters, cleared first: red, green, blue and grey of every pixel (every
    // colour-table entry for images with a table).
    void Histo(int* r, int* g, int* b, int* grey) const;

    // 3 x 3 neighbourhood operations over the rectangle x0, y0, w, h (clipped to the image), or
    // the whole image. Neighbours are read from the image as it was before the operation; a band
    // of one pixel before and two after the rectangle is left as it was. kernel[dx + 1][dy + 1]
    // weighs the neighbour at (x + dx, y + dy); the sum is divided by the sum of the coefficients
    // (toward zero), and a kernel whose coefficients sum to 0 changes nothing.
    void Filter(const int kernel[3][3], int x0, int y0, int w, int h);
    void Filter(const int kernel[3][3]);
    void Sharp(int x0, int y0, int w, int h);
    void Sharp();
    void Gauss(int x0, int y0, int w, int h);
    void Gauss();
    void Average(int x0, int y0, int w, int h);
    void Average();
    void Erode(int x0, int y0, int w, int h);
    void Erode();
    void Dilate(int x0, int y0, int w, int h);
    void Dilate();
    // The median of the cross of nine pixels (x, y - 2 .. y + 2) and (x - 2 .. x + 2, y), for
    // every pixel two or more pixels inside the image; with grey, every component takes the red
    // median.
    void Median(bool grey);
    // De-interlacing in memory rows: a nonzero mode copies each odd row onto the row below it,
    // mode 0 each even row onto the row above it; a negative mode does nothing.
    void Detrame(int mode);

protected:
    // The memory row of a y coordinate, or -1 outside the image.
    int32_t rowOf(uint16_t y) const;
    // Reads and writes the colour of the pixel at (x, memory row); no coordinate checks.
    bool readColour(int32_t row, int32_t x, int& r, int& g, int& b) const;
    bool writeColour(int32_t row, int32_t x, int r, int g, int b);
    // The first table entry of exactly this colour, or -1.
    int32_t findColour(int r, int g, int b) const;

    bool topDown_ = true;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t colourCount_ = 0;
    int32_t bitsPerPixel_ = 0;
    int32_t stride_ = 0;
    int32_t descreeningMode_ = -1;

private:
    friend class TDibRGB;
    class NeighbourhoodPass;
};
