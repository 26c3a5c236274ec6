#pragma once

#include <cstdint>
#include <vector>

// One output row of each 3 x 3 (and cross) neighbourhood operation, over the bytes of rows of
// 3- or 4-byte pixels. rows[k] is the source row k - reach rows below the output row in the
// picture (rows[0] the topmost); the bytes begin .. end - 1 of out are computed, each from the
// same byte of its neighbour pixels, which are pixelBytes apart. The loops are plain so that the
// compiler vectorises them; scratch is reused from row to row.
namespace movalt::dib::rows {

// Intermediate sums of one row, kept between rows.
struct Scratch {
    std::vector<uint8_t> bytes;
    std::vector<uint16_t> sums;
    std::vector<int32_t> narrow;
    std::vector<int64_t> wide;
};

void erode(const uint8_t* const* rows, uint8_t* out, int32_t begin, int32_t end, int32_t pixelBytes,
           Scratch& scratch);
void dilate(const uint8_t* const* rows, uint8_t* out, int32_t begin, int32_t end, int32_t pixelBytes,
            Scratch& scratch);
// Weights 1 2 1 / 2 4 2 / 1 2 1, sum divided by 16.
void gauss(const uint8_t* const* rows, uint8_t* out, int32_t begin, int32_t end, int32_t pixelBytes,
           Scratch& scratch);
// Nine weights 1, sum divided by 9.
void average(const uint8_t* const* rows, uint8_t* out, int32_t begin, int32_t end, int32_t pixelBytes,
             Scratch& scratch);
// Any kernel (kernel[dx + 1][dy + 1]) whose sum is not 0: the weighted sum divided by the sum
// toward zero, clamped. wide: the weighted sums may not fit 32 bits.
void filter(const int kernel[3][3], int64_t sum, bool wide, const uint8_t* const* rows, uint8_t* out, int32_t begin,
            int32_t end, int32_t pixelBytes, Scratch& scratch);
// rows spans five rows here: the median of the cross of nine.
void medianCross(const uint8_t* const* rows, uint8_t* out, int32_t begin, int32_t end, int32_t pixelBytes);

}  // namespace movalt::dib::rows
