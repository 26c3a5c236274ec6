#include "numerics/signal/fourier_transform.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

// A Stockham (self-sorting) transform: radix-4 passes and one radix-2 pass when the size is an odd
// power of two, on separate real and imaginary arrays so that the inner loops run over contiguous
// floats and vectorise. The inverse transform is the forward one of the conjugate, conjugated.
namespace movalt::numerics {

namespace {

// Four and eight floats handled together (the compiler's generic vectors: SSE registers on every
// x86-64, AVX registers in the clone made for processors that have them).
using Vec4 = float __attribute__((vector_size(16)));
using Vec8 = float __attribute__((vector_size(32)));
// These helpers are inlined into the transform and never called across a library boundary, so
// how a vector would be passed in a call does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

// V is float, Vec4 or Vec8.
template <typename V>
[[gnu::always_inline]] inline V load(const float* p)
{
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename V>
[[gnu::always_inline]] inline void store(float* p, V v)
{
    std::memcpy(p, &v, sizeof v);
}

template <typename V>
constexpr std::size_t widthOf = sizeof(V) / sizeof(float);

[[gnu::always_inline]] inline Vec4 gather4(const float* p, std::size_t stride)
{
    return Vec4{p[0], p[stride], p[2 * stride], p[3 * stride]};
}

// One radix-4 butterfly with w the root of its sub-transform: inputs a, b, c, d (p, p + m,
// p + 2m, p + 3m) give outputs y[t] = (sum over r of x_r i^(rt)) w^(pt), t = 0 .. 3. T is a float
// or four of them.
template <typename T>
struct Butterfly {
    T yr[4];
    T yi[4];
};

template <typename T>
[[gnu::always_inline]] inline Butterfly<T> butterfly(T ar, T ai, T br, T bi, T cr, T ci, T dr, T di, T w1r, T w1i, T w2r,
                       T w2i, T w3r, T w3i)
{
    const T t0r = ar + cr, t0i = ai + ci;
    const T t1r = ar - cr, t1i = ai - ci;
    const T t2r = br + dr, t2i = bi + di;
    // i (b - d)
    const T t3r = di - bi, t3i = br - dr;
    const T u1r = t1r + t3r, u1i = t1i + t3i;
    const T u2r = t0r - t2r, u2i = t0i - t2i;
    const T u3r = t1r - t3r, u3i = t1i - t3i;
    return {{t0r + t2r, u1r * w1r - u1i * w1i, u2r * w2r - u2i * w2i, u3r * w3r - u3i * w3i},
            {t0i + t2i, u1r * w1i + u1i * w1r, u2r * w2i + u2i * w2r, u3r * w3i + u3i * w3r}};
}

// The buffers of one transform: two ping-pong pairs of real and imaginary parts and the table of
// roots exp(2 pi i k / n).
struct Buffers {
    float* xr;
    float* xi;
    float* yr;
    float* yi;
    const float* wr;
    const float* wi;
    void swap()
    {
        std::swap(xr, yr);
        std::swap(xi, yi);
    }
};

// A radix-4 pass of a transform of n points whose sub-transforms have length n / stride: input
// blocks p, p + m, p + 2m, p + 3m (m = n / stride / 4, each block `stride` values long) give
// output blocks 4p .. 4p + 3. The root of the sub-transform to the power p is entry p * stride of
// the table. The stride is a multiple of V's width.
template <typename V>
[[gnu::always_inline]] inline void radix4Pass(std::size_t n, std::size_t stride, const Buffers& b)
{
    const std::size_t quarter = n / stride / 4;
    const std::size_t s = stride;
    const std::size_t block = s * quarter;
    for (std::size_t p = 0; p < quarter; ++p) {
        const float* ar = b.xr + s * p;
        const float* ai = b.xi + s * p;
        float* yr = b.yr + 4 * s * p;
        float* yi = b.yi + 4 * s * p;
        const V w1r = V{} + b.wr[p * s], w1i = V{} + b.wi[p * s];
        const V w2r = V{} + b.wr[2 * p * s], w2i = V{} + b.wi[2 * p * s];
        const V w3r = V{} + b.wr[3 * p * s], w3i = V{} + b.wi[3 * p * s];
        for (std::size_t q = 0; q < s; q += widthOf<V>) {
            const Butterfly<V> y = butterfly(
                load<V>(ar + q), load<V>(ai + q), load<V>(ar + block + q),
                load<V>(ai + block + q), load<V>(ar + 2 * block + q),
                load<V>(ai + 2 * block + q), load<V>(ar + 3 * block + q),
                load<V>(ai + 3 * block + q), w1r, w1i, w2r, w2i, w3r, w3i);
            for (int t = 0; t < 4; ++t) {
                store(yr + t * s + q, y.yr[t]);
                store(yi + t * s + q, y.yi[t]);
            }
        }
    }
}

[[gnu::always_inline]] inline void radix4Pass(std::size_t n, std::size_t stride, const Buffers& b)
{
    if (stride % 8 == 0)
        radix4Pass<Vec8>(n, stride, b);
    else if (stride % 4 == 0)
        radix4Pass<Vec4>(n, stride, b);
    else
        radix4Pass<float>(n, stride, b);
}

// Stores rows[t][k] at out[4k + t]: the four outputs of butterfly k next to each other.
[[gnu::always_inline]] inline void transposeStore(float* out, const Vec4 (&rows)[4])
{
    const Vec4 t0 = __builtin_shufflevector(rows[0], rows[1], 0, 4, 1, 5);
    const Vec4 t1 = __builtin_shufflevector(rows[0], rows[1], 2, 6, 3, 7);
    const Vec4 t2 = __builtin_shufflevector(rows[2], rows[3], 0, 4, 1, 5);
    const Vec4 t3 = __builtin_shufflevector(rows[2], rows[3], 2, 6, 3, 7);
    store(out, __builtin_shufflevector(t0, t2, 0, 1, 4, 5));
    store(out + 4, __builtin_shufflevector(t0, t2, 2, 3, 6, 7));
    store(out + 8, __builtin_shufflevector(t1, t3, 0, 1, 4, 5));
    store(out + 12, __builtin_shufflevector(t1, t3, 2, 3, 6, 7));
}

// The first pass (stride 1) of a transform of at least 16 points: four butterflies p .. p + 3 at
// once, their outputs transposed so that each butterfly's four land next to each other.
[[gnu::always_inline]] inline void firstRadix4Pass(std::size_t n, const Buffers& b)
{
    const std::size_t quarter = n / 4;
    for (std::size_t p = 0; p < quarter; p += 4) {
        const Butterfly<Vec4> y = butterfly(
            load<Vec4>(b.xr + p), load<Vec4>(b.xi + p), load<Vec4>(b.xr + quarter + p),
            load<Vec4>(b.xi + quarter + p), load<Vec4>(b.xr + 2 * quarter + p),
            load<Vec4>(b.xi + 2 * quarter + p), load<Vec4>(b.xr + 3 * quarter + p),
            load<Vec4>(b.xi + 3 * quarter + p), load<Vec4>(b.wr + p), load<Vec4>(b.wi + p),
            gather4(b.wr + 2 * p, 2), gather4(b.wi + 2 * p, 2), gather4(b.wr + 3 * p, 3),
            gather4(b.wi + 3 * p, 3));
        transposeStore(b.yr + 4 * p, y.yr);
        transposeStore(b.yi + 4 * p, y.yi);
    }
}

// The last pass of an odd power of two: sub-transforms of length 2, no turning factor.
template <typename V>
[[gnu::always_inline]] inline void lastRadix2Pass(std::size_t half, const Buffers& b)
{
    for (std::size_t q = 0; q < half; q += widthOf<V>) {
        const V ar = load<V>(b.xr + q), ai = load<V>(b.xi + q);
        const V br = load<V>(b.xr + half + q), bi = load<V>(b.xi + half + q);
        store(b.yr + q, ar + br);
        store(b.yi + q, ai + bi);
        store(b.yr + half + q, ar - br);
        store(b.yi + half + q, ai - bi);
    }
}

[[gnu::always_inline]] inline void lastRadix2Pass(std::size_t half, const Buffers& b)
{
    if (half % 8 == 0)
        lastRadix2Pass<Vec8>(half, b);
    else
        lastRadix2Pass<float>(half, b);
}

// Splits interleaved (re, im) values, conjugating them when imSign is -1, and joins them back.
[[gnu::always_inline]] inline void deinterleave(const float* data, std::size_t n, float imSign, float* re, float* im)
{
    std::size_t j = 0;
    for (; j + 4 <= n; j += 4) {
        const Vec4 lo = load<Vec4>(data + 2 * j), hi = load<Vec4>(data + 2 * j + 4);
        store(re + j, __builtin_shufflevector(lo, hi, 0, 2, 4, 6));
        store(im + j, imSign * __builtin_shufflevector(lo, hi, 1, 3, 5, 7));
    }
    for (; j < n; ++j) {
        re[j] = data[2 * j];
        im[j] = imSign * data[2 * j + 1];
    }
}

[[gnu::always_inline]] inline void interleave(const float* re, const float* im, std::size_t n, float imSign, float* data)
{
    std::size_t k = 0;
    for (; k + 4 <= n; k += 4) {
        const Vec4 r = load<Vec4>(re + k), i = imSign * load<Vec4>(im + k);
        store(data + 2 * k, __builtin_shufflevector(r, i, 0, 4, 1, 5));
        store(data + 2 * k + 4, __builtin_shufflevector(r, i, 2, 6, 3, 7));
    }
    for (; k < n; ++k) {
        data[2 * k] = re[k];
        data[2 * k + 1] = imSign * im[k];
    }
}

// A direct evaluation every few steps keeps the rounding of the rotation recurrence far below
// single precision.
constexpr std::size_t anchorSpacing = 16;

}  // namespace

void fillTwiddles(std::size_t n, std::size_t count, float* re, float* im)
{
    const double step = 2.0 * std::numbers::pi / static_cast<double>(n);
    if (n < 8) {
        for (std::size_t k = 0; k < count; ++k) {
            re[k] = static_cast<float>(std::cos(step * static_cast<double>(k)));
            im[k] = static_cast<float>(std::sin(step * static_cast<double>(k)));
        }
        return;
    }
    // The first octant by recurrence, the rest of the first quadrant by the symmetry
    // cos(pi/2 - a) = sin(a), and the other quadrants by multiplication with i.
    const std::size_t quarter = n / 4;
    const std::size_t eighth = n / 8;
    const double stepRe = std::cos(step);
    const double stepIm = std::sin(step);
    double cr = 1.0;
    double ci = 0.0;
    for (std::size_t k = 0; k <= eighth; ++k) {
        if (k % anchorSpacing == 0) {
            cr = std::cos(step * static_cast<double>(k));
            ci = std::sin(step * static_cast<double>(k));
        } else {
            const double nextRe = cr * stepRe - ci * stepIm;
            ci = cr * stepIm + ci * stepRe;
            cr = nextRe;
        }
        if (k < count) {
            re[k] = static_cast<float>(cr);
            im[k] = static_cast<float>(ci);
        }
        if (quarter - k < count) {
            re[quarter - k] = static_cast<float>(ci);
            im[quarter - k] = static_cast<float>(cr);
        }
    }
    for (std::size_t k = quarter + 1; k < count; ++k) {
        re[k] = -im[k - quarter];
        im[k] = re[k - quarter];
    }
}

namespace {

constexpr std::size_t largestCachedSize = std::size_t{1} << 16;

// The roots exp(+2 pi i k / n), k <= 3n/4 (real parts, then imaginary parts). Transforms of the
// same size usually follow each other, so each thread keeps the tables of the sizes up to 2^16
// it has used (at most 768 KiB); larger tables cost little next to their transforms and are
// made in scratch.
const float* twiddleTable(std::size_t n, std::vector<float>& scratch)
{
    const std::size_t count = 3 * n / 4 + 1;
    std::vector<float>* table = &scratch;
    if (n <= largestCachedSize) {
        thread_local std::array<std::vector<float>, 17> cache;
        table = &cache[static_cast<std::size_t>(std::countr_zero(n))];
        if (!table->empty()) return table->data();
    }
    table->resize(2 * count);
    fillTwiddles(n, count, table->data(), table->data() + count);
    return table->data();
}

}  // namespace

// The passes are inlined here (they are marked so), so that the clone for processors with AVX2
// runs all of them with its wider registers; both clones compute the same floats.
__attribute__((target_clones("avx2", "default"))) void complexFourierTransform(
    float* data, std::size_t n, int sign)
{
    if (n < 2) return;
    std::vector<float> scratch;
    const float* wr = twiddleTable(n, scratch);
    const float* wi = wr + 3 * n / 4 + 1;
    // The four work arrays start 64 bytes apart modulo 4 KiB: loads and stores whose addresses
    // agree in their low 12 bits would wait for each other.
    constexpr std::size_t pad = 16;
    auto work = std::make_unique_for_overwrite<float[]>(4 * (n + pad));
    Buffers b{work.get(), work.get() + n + pad, work.get() + 2 * (n + pad),
              work.get() + 3 * (n + pad), wr, wi};

    const float imSign = sign < 0 ? -1.0f : 1.0f;
    deinterleave(data, n, imSign, b.xr, b.xi);
    std::size_t stride = 1;
    if (n >= 16) {
        firstRadix4Pass(n, b);
        b.swap();
        stride = 4;
    }
    for (; n / stride >= 4; stride *= 4) {
        radix4Pass(n, stride, b);
        b.swap();
    }
    if (n / stride == 2) {
        lastRadix2Pass(n / 2, b);
        b.swap();
    }
    interleave(b.xr, b.xi, n, imSign, data);
}

void realFourierTransform(float* data, std::size_t n, int sign)
{
    // The n real samples are read as n/2 complex ones (even samples real, odd imaginary). With Z
    // their transform, the transforms of the even and odd samples are
    //     E[k] = (Z[k] + conj Z[h-k]) / 2,   O[k] = (Z[k] - conj Z[h-k]) / 2i   (h = n/2),
    // and the real transform is F[k] = E[k] + w^k O[k], F[h-k] = conj(E[k] - w^k O[k]) with
    // w = exp(+2 pi i / n). The inverse undoes these steps in the opposite order.
    const std::size_t half = n / 2;
    std::vector<float> scratch;
    const float* rootsRe = twiddleTable(n, scratch);
    const float* rootsIm = rootsRe + 3 * n / 4 + 1;
    const auto combine = [&](bool forward) {
        for (std::size_t k = 1; k <= half / 2; ++k) {
            const double wRe = rootsRe[k];
            const double wIm = rootsIm[k];
            float* lo = data + 2 * k;
            float* hi = data + 2 * (half - k);
            const double aRe = lo[0], aIm = lo[1], bRe = hi[0], bIm = hi[1];
            // even = (a + conj b) / 2, diff = (a - conj b) / 2
            const double evenRe = 0.5 * (aRe + bRe), evenIm = 0.5 * (aIm - bIm);
            const double diffRe = 0.5 * (aRe - bRe), diffIm = 0.5 * (aIm + bIm);
            double rotRe;
            double rotIm;
            if (forward) {
                // w^k O[k] with O[k] = diff / i = (diffIm, -diffRe)
                rotRe = wRe * diffIm + wIm * diffRe;
                rotIm = wIm * diffIm - wRe * diffRe;
            } else {
                // i O[k] with O[k] = diff / w^k
                const double oRe = diffRe * wRe + diffIm * wIm;
                const double oIm = diffIm * wRe - diffRe * wIm;
                rotRe = -oIm;
                rotIm = oRe;
            }
            lo[0] = static_cast<float>(evenRe + rotRe);
            lo[1] = static_cast<float>(evenIm + rotIm);
            hi[0] = static_cast<float>(evenRe - rotRe);
            hi[1] = static_cast<float>(rotIm - evenIm);
        }
    };
    if (sign >= 0) {
        complexFourierTransform(data, half, 1);
        combine(true);
        const double zRe = data[0];
        const double zIm = data[1];
        data[0] = static_cast<float>(zRe + zIm);
        data[1] = static_cast<float>(zRe - zIm);
    } else {
        combine(false);
        const double f0 = data[0];
        const double fh = data[1];
        data[0] = static_cast<float>(0.5 * (f0 + fh));
        data[1] = static_cast<float>(0.5 * (f0 - fh));
        complexFourierTransform(data, half, -1);
    }
}

}  // namespace movalt::numerics
