#include "numerics/signal/fourier_transform.h"

#include <cmath>
#include <memory>
#include <numbers>

// A Stockham (self-sorting) transform: radix-4 passes and one radix-2 pass when the size is an odd
// power of two, on separate real and imaginary arrays so that the inner loops run over contiguous
// floats and vectorise. The inverse transform is the forward one of the conjugate, conjugated.
namespace movalt::numerics {

namespace {

// One radix-4 pass of a transform of n points: the sub-transforms have length len = n / stride.
// With w = exp(2 pi i / len) and m = len / 4, inputs p, p + m, p + 2m, p + 3m (each a block of
// `stride` values) give outputs 4p .. 4p + 3, the last three turned by w^p, w^2p, w^3p.
void radix4Pass(std::size_t n, std::size_t stride, const float* __restrict xr,
                const float* __restrict xi, float* __restrict yr, float* __restrict yi,
                const float* __restrict wr, const float* __restrict wi)
{
    const std::size_t quarter = n / stride / 4;
    const std::size_t s = stride;
    for (std::size_t p = 0; p < quarter; ++p) {
        const float w1r = wr[p * s], w1i = wi[p * s];
        const float w2r = wr[2 * p * s], w2i = wi[2 * p * s];
        const float w3r = wr[3 * p * s], w3i = wi[3 * p * s];
        const float* ar = xr + s * p;
        const float* ai = xi + s * p;
        const float* br = ar + s * quarter;
        const float* bi = ai + s * quarter;
        const float* cr = br + s * quarter;
        const float* ci = bi + s * quarter;
        const float* dr = cr + s * quarter;
        const float* di = ci + s * quarter;
        float* y0r = yr + s * 4 * p;
        float* y0i = yi + s * 4 * p;
        float* y1r = y0r + s;
        float* y1i = y0i + s;
        float* y2r = y1r + s;
        float* y2i = y1i + s;
        float* y3r = y2r + s;
        float* y3i = y2i + s;
        for (std::size_t q = 0; q < s; ++q) {
            const float t0r = ar[q] + cr[q], t0i = ai[q] + ci[q];
            const float t1r = ar[q] - cr[q], t1i = ai[q] - ci[q];
            const float t2r = br[q] + dr[q], t2i = bi[q] + di[q];
            // i (b - d)
            const float t3r = di[q] - bi[q], t3i = br[q] - dr[q];
            y0r[q] = t0r + t2r;
            y0i[q] = t0i + t2i;
            const float u1r = t1r + t3r, u1i = t1i + t3i;
            y1r[q] = u1r * w1r - u1i * w1i;
            y1i[q] = u1r * w1i + u1i * w1r;
            const float u2r = t0r - t2r, u2i = t0i - t2i;
            y2r[q] = u2r * w2r - u2i * w2i;
            y2i[q] = u2r * w2i + u2i * w2r;
            const float u3r = t1r - t3r, u3i = t1i - t3i;
            y3r[q] = u3r * w3r - u3i * w3i;
            y3i[q] = u3r * w3i + u3i * w3r;
        }
    }
}

// The first radix-4 pass (stride 1): the blocks are single values, so the loop runs over p and
// the outputs go out four at a time.
void firstRadix4Pass(std::size_t n, const float* __restrict xr, const float* __restrict xi,
                     float* __restrict yr, float* __restrict yi, const float* __restrict wr,
                     const float* __restrict wi)
{
    const std::size_t quarter = n / 4;
    for (std::size_t p = 0; p < quarter; ++p) {
        const float ar = xr[p], ai = xi[p];
        const float br = xr[p + quarter], bi = xi[p + quarter];
        const float cr = xr[p + 2 * quarter], ci = xi[p + 2 * quarter];
        const float dr = xr[p + 3 * quarter], di = xi[p + 3 * quarter];
        const float t0r = ar + cr, t0i = ai + ci;
        const float t1r = ar - cr, t1i = ai - ci;
        const float t2r = br + dr, t2i = bi + di;
        const float t3r = di - bi, t3i = br - dr;
        yr[4 * p] = t0r + t2r;
        yi[4 * p] = t0i + t2i;
        const float u1r = t1r + t3r, u1i = t1i + t3i;
        yr[4 * p + 1] = u1r * wr[p] - u1i * wi[p];
        yi[4 * p + 1] = u1r * wi[p] + u1i * wr[p];
        const float u2r = t0r - t2r, u2i = t0i - t2i;
        yr[4 * p + 2] = u2r * wr[2 * p] - u2i * wi[2 * p];
        yi[4 * p + 2] = u2r * wi[2 * p] + u2i * wr[2 * p];
        const float u3r = t1r - t3r, u3i = t1i - t3i;
        yr[4 * p + 3] = u3r * wr[3 * p] - u3i * wi[3 * p];
        yi[4 * p + 3] = u3r * wi[3 * p] + u3i * wr[3 * p];
    }
}

// The last pass of an odd power of two: sub-transforms of length 2, no turning factor.
void lastRadix2Pass(std::size_t half, const float* __restrict xr, const float* __restrict xi,
                    float* __restrict yr, float* __restrict yi)
{
    for (std::size_t q = 0; q < half; ++q) {
        yr[q] = xr[q] + xr[q + half];
        yi[q] = xi[q] + xi[q + half];
        yr[q + half] = xr[q] - xr[q + half];
        yi[q + half] = xi[q] - xi[q + half];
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

void complexFourierTransform(float* data, std::size_t n, int sign)
{
    if (n < 2) return;
    const std::size_t twiddleCount = 3 * n / 4 + 1;
    auto work = std::make_unique_for_overwrite<float[]>(4 * n + 2 * twiddleCount);
    float* xr = work.get();
    float* xi = xr + n;
    float* yr = xi + n;
    float* yi = yr + n;
    float* wr = yi + n;
    float* wi = wr + twiddleCount;
    fillTwiddles(n, twiddleCount, wr, wi);

    const float imSign = sign < 0 ? -1.0f : 1.0f;
    for (std::size_t j = 0; j < n; ++j) {
        xr[j] = data[2 * j];
        xi[j] = imSign * data[2 * j + 1];
    }
    std::size_t stride = 1;
    if (n >= 4) {
        firstRadix4Pass(n, xr, xi, yr, yi, wr, wi);
        std::swap(xr, yr);
        std::swap(xi, yi);
        stride = 4;
    }
    for (; n / stride >= 4; stride *= 4) {
        radix4Pass(n, stride, xr, xi, yr, yi, wr, wi);
        std::swap(xr, yr);
        std::swap(xi, yi);
    }
    if (n / stride == 2) {
        lastRadix2Pass(n / 2, xr, xi, yr, yi);
        std::swap(xr, yr);
        std::swap(xi, yi);
    }
    for (std::size_t k = 0; k < n; ++k) {
        data[2 * k] = xr[k];
        data[2 * k + 1] = imSign * xi[k];
    }
}

void realFourierTransform(float* data, std::size_t n, int sign)
{
    // The n real samples are read as n/2 complex ones (even samples real, odd imaginary). With Z
    // their transform, the transforms of the even and odd samples are
    //     E[k] = (Z[k] + conj Z[h-k]) / 2,   O[k] = (Z[k] - conj Z[h-k]) / 2i   (h = n/2),
    // and the real transform is F[k] = E[k] + w^k O[k], F[h-k] = conj(E[k] - w^k O[k]) with
    // w = exp(+2 pi i / n). The inverse undoes these steps in the opposite order.
    const std::size_t half = n / 2;
    const double step = 2.0 * std::numbers::pi / static_cast<double>(n);
    const double stepRe = std::cos(step);
    const double stepIm = std::sin(step);
    const auto combine = [&](bool forward) {
        double wRe = 1.0;
        double wIm = 0.0;
        for (std::size_t k = 1; k <= half / 2; ++k) {
            if (k % anchorSpacing == 0) {
                wRe = std::cos(step * static_cast<double>(k));
                wIm = std::sin(step * static_cast<double>(k));
            } else {
                const double nextRe = wRe * stepRe - wIm * stepIm;
                wIm = wRe * stepIm + wIm * stepRe;
                wRe = nextRe;
            }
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
