/*
 * Computes one output row of a neighbourhood operation from pointers to the source rows around it.
 * The range begin to end counts bytes, and sideways neighbours lie pixelBytes away, so a component
 * is combined only with its own kind. Minimum, maximum, Gauss and average reduce each column to
 * one value first and then combine three columns; the general kernel weighs nine taps, and the
 * median sorts a cross. Sources must be readable one pixel beyond both ends of the range, two for
 * the median. Scratch holds working buffers that one call after another may reuse, but not two at
 * the same time.
 */
#include "toolkit/dib/neighbourhood_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace movalt::dib::rows {

namespace {

// Splitting the square is possible because a minimum or maximum does not depend on grouping: for
// the columns (9, 4, 7), (3, 8, 6), (5, 5, 2) the minimum gives 4, 3, 2 and then 2. Neighbouring
// pixels share the column results.
template <typename Pick>
void extremum(const uint8_t* const* rows, uint8_t* out, int32_t begin, int32_t end, int32_t pixelBytes,
              Scratch& scratch, Pick pick)
{
    // The column extreme first, for the columns one pixel either side, then across.
    const int32_t from = begin - pixelBytes, columns = end - begin + 2 * pixelBytes;
    // Entry i stands for byte begin - pixelBytes + i of the row. With begin 3, end 9 and
    // pixelBytes 3, the 12 entries cover bytes 0 to 11, so i, i + 3 and i + 6 are left, centre and
    // right of target byte i.
    scratch.bytes.resize(static_cast<size_t>(columns));
    uint8_t* column = scratch.bytes.data();
    const uint8_t* above = rows[0] + from;
    const uint8_t* centre = rows[1] + from;
    const uint8_t* below = rows[2] + from;
    for (int32_t i = 0; i < columns; ++i) column[i] = pick(pick(above[i], centre[i]), below[i]);
    uint8_t* target = out + begin;
    const int32_t count = end - begin;
    for (int32_t i = 0; i < count; ++i)
        target[i] = pick(pick(column[i], column[i + pixelBytes]), column[i + 2 * pixelBytes]);
}

// Column sums for the columns one pixel either side; a template weight keeps the pass vectorised.
template <int CentreWeight>
const uint16_t* columnSums(const uint8_t* const* rows, int32_t begin, int32_t end, int32_t pixelBytes,
                           Scratch& scratch)
{
    const int32_t from = begin - pixelBytes, columns = end - begin + 2 * pixelBytes;
    // The returned pointer leads into this buffer and holds until the next resize. The largest
    // entry, 4 x 255 = 1020 with a centre weight of 2, fits 16 bits.
    scratch.sums.resize(static_cast<size_t>(columns));
    uint16_t* column = scratch.sums.data();
    const uint8_t* above = rows[0] + from;
    const uint8_t* centre = rows[1] + from;
    const uint8_t* below = rows[2] + from;
    for (int32_t i = 0; i < columns; ++i)
        column[i] = static_cast<uint16_t>(above[i] + CentreWeight * centre[i] + below[i]);
    return column;
}

// Sorts a pair so that a holds the smaller.
inline void order(uint8_t& a, uint8_t& b)
{
    // The minimum needs the old b, so it is taken before b is overwritten.
    const uint8_t low = std::min(a, b);
    b = std::max(a, b);
    a = low;
}

}  // namespace

void erode(const uint8_t* const* rows, uint8_t* out, int32_t begin, int32_t end, int32_t pixelBytes,
           Scratch& scratch)
{
    // The lambda returns the byte by value; a reference from std::min to its parameters would not
    // outlive the call.
    extremum(rows, out, begin, end, pixelBytes, scratch, [](uint8_t a, uint8_t b) { return std::min(a, b); });
}

void dilate(const uint8_t* const* rows, uint8_t* out, int32_t begin, int32_t end, int32_t pixelBytes,
            Scratch& scratch)
{
    extremum(rows, out, begin, end, pixelBytes, scratch, [](uint8_t a, uint8_t b) { return std::max(a, b); });
}

void gauss(const uint8_t* const* rows, uint8_t* out, int32_t begin, int32_t end, int32_t pixelBytes,
           Scratch& scratch)
{
    // The centre weight 2 in both directions gives the weights 1 2 1, 2 4 2, 1 2 1, which add up
    // to 16. An even area of 100 has column sums of 400 and a total of 1600, and 1600 >> 4 is 100
    // again.
    const uint16_t* column = columnSums<2>(rows, begin, end, pixelBytes, scratch);
    uint8_t* target = out + begin;
    const int32_t count = end - begin;
    // At most 16 x 255: the sum is not negative, so the shift truncates as the division would.
    for (int32_t i = 0; i < count; ++i)
        target[i] = static_cast<uint8_t>((column[i] + 2 * column[i + pixelBytes] + column[i + 2 * pixelBytes]) >> 4);
}

void average(const uint8_t* const* rows, uint8_t* out, int32_t begin, int32_t end, int32_t pixelBytes,
             Scratch& scratch)
{
    const uint16_t* column = columnSums<1>(rows, begin, end, pixelBytes, scratch);
    uint8_t* target = out + begin;
    const int32_t count = end - begin;
    // s / 9 == s x 7282 >> 16 for every s below 32768 (the sum is at most 9 x 255): a 16-bit high
    // product, which vectorises where a division does not.
    for (int32_t i = 0; i < count; ++i) {
        const uint16_t sum = static_cast<uint16_t>(column[i] + column[i + pixelBytes] + column[i + 2 * pixelBytes]);
        // A sum of 26 gives 189332 >> 16 = 2, and the largest, 2295, gives exactly 255, so no
        // clamp is needed.
        target[i] = static_cast<uint8_t>(uint32_t{sum} * 7282u >> 16);
    }
}

// The weighted total is divided by sum, which must not be 0. The caller has to set wide when
// weights, totals or sum may not fit 32 bits, since the other path narrows the weights to int32_t
// and adds in that type.
void filter(const int kernel[3][3], int64_t sum, bool wide, const uint8_t* const* rows, uint8_t* out, int32_t begin,
            int32_t end, int32_t pixelBytes, Scratch& scratch)
{
    // Bytes reach 255, so magnitude x 255 bounds the total in both directions. The narrow path
    // thus takes magnitudes up to 128 (32640); 129 would give 32895.
    int64_t magnitude = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) magnitude += std::abs(int64_t{kernel[i][j]});
    const bool narrow = magnitude * 255 <= INT16_MAX;
    const int32_t count = end - begin;
    uint8_t* target = out + begin;
    if (wide) {
        std::vector<int64_t>& total = scratch.wide;
        // The taps are added one after another, so the values of the previous row must be cleared.
        total.assign(static_cast<size_t>(count), 0);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int64_t weight = kernel[dx + 1][dy + 1];
                const uint8_t* source = rows[dy + 1] + begin + dx * pixelBytes;
                for (int32_t i = 0; i < count; ++i) total[i] += weight * source[i];
            }
        // The clamp has to follow the division, as a negative sum turns the sign: -600 / -2 is 300
        // and becomes 255.
        for (int32_t i = 0; i < count; ++i) target[i] = static_cast<uint8_t>(std::clamp<int64_t>(total[i] / sum, 0, 255));
        return;
    }
    const uint8_t* source[9];
    int32_t weight[9];
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            // The taps are numbered row by row while the kernel is indexed by column first:
            // kernel[0][1], the left neighbour, becomes tap 3.
            source[(dy + 1) * 3 + dx + 1] = rows[dy + 1] + begin + dx * pixelBytes;
            weight[(dy + 1) * 3 + dx + 1] = kernel[dx + 1][dy + 1];
        }
    // Resizing is enough here, because each entry is written in a single pass rather than added
    // to.
    scratch.narrow.resize(static_cast<size_t>(count));
    int32_t* total = scratch.narrow.data();
    // All nine taps in one pass; sums of small weights fit 16 bits, which doubles the lanes.
    if (narrow) {
        // The bound on magnitude means that neither these casts nor the one on the total drop
        // bits.
        const int16_t w0 = static_cast<int16_t>(weight[0]), w1 = static_cast<int16_t>(weight[1]),
                      w2 = static_cast<int16_t>(weight[2]), w3 = static_cast<int16_t>(weight[3]),
                      w4 = static_cast<int16_t>(weight[4]), w5 = static_cast<int16_t>(weight[5]),
                      w6 = static_cast<int16_t>(weight[6]), w7 = static_cast<int16_t>(weight[7]),
                      w8 = static_cast<int16_t>(weight[8]);
        const uint8_t *s0 = source[0], *s1 = source[1], *s2 = source[2], *s3 = source[3], *s4 = source[4],
                      *s5 = source[5], *s6 = source[6], *s7 = source[7], *s8 = source[8];
        for (int32_t i = 0; i < count; ++i)
            total[i] = static_cast<int16_t>(w0 * s0[i] + w1 * s1[i] + w2 * s2[i] + w3 * s3[i] + w4 * s4[i] +
                                            w5 * s5[i] + w6 * s6[i] + w7 * s7[i] + w8 * s8[i]);
    } else {
        const uint8_t *s0 = source[0], *s1 = source[1], *s2 = source[2], *s3 = source[3], *s4 = source[4],
                      *s5 = source[5], *s6 = source[6], *s7 = source[7], *s8 = source[8];
        for (int32_t i = 0; i < count; ++i)
            total[i] = weight[0] * s0[i] + weight[1] * s1[i] + weight[2] * s2[i] + weight[3] * s3[i] +
                       weight[4] * s4[i] + weight[5] * s5[i] + weight[6] * s6[i] + weight[7] * s7[i] +
                       weight[8] * s8[i];
    }
    if (sum == 1) {
        for (int32_t i = 0; i < count; ++i) target[i] = static_cast<uint8_t>(std::clamp(total[i], 0, 255));
        return;
    }
    // A quotient of 32-bit integers in double precision truncates to the integer quotient exactly,
    // and unlike the integer division it vectorises.
    const double divisor = static_cast<double>(sum);
    // The cast truncates toward zero before the clamp: 500 / 3 gives 166, and -7 / 2 gives -3 and
    // then 0.
    for (int32_t i = 0; i < count; ++i)
        target[i] = static_cast<uint8_t>(std::clamp(static_cast<int32_t>(total[i] / divisor), 0, 255));
}

void medianCross(const uint8_t* const* rows, uint8_t* out, int32_t begin, int32_t end, int32_t pixelBytes)
{
    const uint8_t *top = rows[0], *above = rows[1], *centre = rows[2], *below = rows[3], *bottom = rows[4];
    // The output must not overlap the centre row, since p5 and p6 are read from bytes to the left
    // after their results were written.
    for (int32_t i = begin; i < end; ++i) {
        // The centre pixel counts once: five values down and four more across make nine. Copies
        // are needed because the exchanges overwrite them.
        uint8_t p0 = top[i], p1 = above[i], p2 = centre[i], p3 = below[i], p4 = bottom[i];
        uint8_t p5 = centre[i - 2 * pixelBytes], p6 = centre[i - pixelBytes], p7 = centre[i + pixelBytes];
        uint8_t p8 = centre[i + 2 * pixelBytes];
        // The exchange network that leaves the median of nine in p4.
        order(p1, p2), order(p4, p5), order(p7, p8), order(p0, p1), order(p3, p4), order(p6, p7);
        // The first three exchanges finish sorting the triples p0 to p2, p3 to p5 and p6 to p8.
        order(p1, p2), order(p4, p5), order(p7, p8), order(p0, p3), order(p5, p8), order(p4, p7);
        // The first four exchanges leave the largest minimum in p6, the median of the middles in
        // p4 and the smallest maximum in p2. The median of these three is that of all nine.
        order(p3, p6), order(p1, p4), order(p2, p5), order(p4, p7), order(p4, p2), order(p6, p4);
        // The argument order matters: the smaller value must end up in p4.
        order(p4, p2);
        out[i] = p4;
    }
}

}  // namespace movalt::dib::rows
