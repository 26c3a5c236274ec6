#include "numerics/signal/fft_calc.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "numerics/signal/fourier_transform.h"

using movalt::numerics::SignalStatus;

namespace {

// Whether a 1-based array holds elements 1 .. count.
bool holds(std::size_t size, unsigned long count)
{
    return size > 0 && count <= size - 1;
}

bool isDirection(int isign)
{
    return isign == 1 || isign == -1;
}

}  // namespace

unsigned long TFFTCalc::poweroftwoup(unsigned long n)
{
    if (n == 0) return 0;
    constexpr unsigned long highest = 1ul << (std::numeric_limits<unsigned long>::digits - 1);
    if (n >= highest) return 0;
    unsigned long power = 1;
    while (power <= n) power <<= 1;
    return power;
}

unsigned long TFFTCalc::poweroftwolow(unsigned long n)
{
    if (n == 0) return 0;
    // The largest power of two is its own answer; poweroftwoup has nothing above it.
    if (n >= 1ul << (std::numeric_limits<unsigned long>::digits - 1))
        return 1ul << (std::numeric_limits<unsigned long>::digits - 1);
    const unsigned long up = poweroftwoup(n);
    return up > 2 ? up / 2 : up;
}

bool TFFTCalc::IsPoweroftwo(unsigned long n)
{
    return n != 0 && (n & (n - 1)) == 0;
}

SignalStatus TFFTCalc::four1(std::span<float> data, unsigned long nn, int isign)
{
    if (!IsPoweroftwo(nn) || !isDirection(isign)) return SignalStatus::BadSize;
    if (nn > std::numeric_limits<unsigned long>::max() / 2 || !holds(data.size(), 2 * nn))
        return SignalStatus::BadSize;
    movalt::numerics::complexFourierTransform(data.data() + 1, nn, isign);
    return SignalStatus::Ok;
}

SignalStatus TFFTCalc::twofft(std::span<const float> data1, std::span<const float> data2,
                              std::span<float> fft1, std::span<float> fft2, unsigned long n)
{
    if (!IsPoweroftwo(n) || n > std::numeric_limits<unsigned long>::max() / 2)
        return SignalStatus::BadSize;
    if (!holds(data1.size(), n) || !holds(data2.size(), n) || !holds(fft1.size(), 2 * n) ||
        !holds(fft2.size(), 2 * n))
        return SignalStatus::BadSize;
    // z = x1 + i x2; then X1[k] = (Z[k] + conj Z[n-k]) / 2 and X2[k] = (Z[k] - conj Z[n-k]) / 2i.
    std::vector<float> z(2 * n);
    for (unsigned long j = 0; j < n; ++j) {
        z[2 * j] = data1[j + 1];
        z[2 * j + 1] = data2[j + 1];
    }
    movalt::numerics::complexFourierTransform(z.data(), n, 1);
    for (unsigned long k = 0; k < n; ++k) {
        const unsigned long mirror = (n - k) % n;
        const double aRe = z[2 * k], aIm = z[2 * k + 1];
        const double bRe = z[2 * mirror], bIm = z[2 * mirror + 1];
        fft1[2 * k + 1] = static_cast<float>(0.5 * (aRe + bRe));
        fft1[2 * k + 2] = static_cast<float>(0.5 * (aIm - bIm));
        fft2[2 * k + 1] = static_cast<float>(0.5 * (aIm + bIm));
        fft2[2 * k + 2] = static_cast<float>(0.5 * (bRe - aRe));
    }
    return SignalStatus::Ok;
}

SignalStatus TFFTCalc::realft(std::span<float> data, unsigned long n, int isign)
{
    if (n < 2 || !IsPoweroftwo(n) || !isDirection(isign) || !holds(data.size(), n))
        return SignalStatus::BadSize;
    movalt::numerics::realFourierTransform(data.data() + 1, n, isign);
    return SignalStatus::Ok;
}

SignalStatus TFFTCalc::sinft(std::span<float> y, unsigned long n)
{
    if (!IsPoweroftwo(n) || n > std::numeric_limits<unsigned long>::max() / 2 ||
        !holds(y.size(), n))
        return SignalStatus::BadSize;
    // With g the odd extension of the samples to 2n points, the real transform gives
    // G[k] = 2i sum f[j] sin(pi j k / n): the sine transform is half its imaginary part.
    std::vector<float> g(2 * n, 0.0f);
    for (unsigned long j = 1; j < n; ++j) {
        g[j] = y[j + 1];
        g[2 * n - j] = -y[j + 1];
    }
    movalt::numerics::realFourierTransform(g.data(), 2 * n, 1);
    y[1] = 0.0f;
    for (unsigned long k = 1; k < n; ++k) y[k + 1] = 0.5f * g[2 * k + 1];
    return SignalStatus::Ok;
}

float TFFTCalc::FFTWindow(float j, float n, TFFTWindow type)
{
    const float h = n / 2.0f;
    const double c = (static_cast<double>(j) - h) / h;
    switch (type) {
    case Hann:
        return static_cast<float>(
            (1.0 - std::cos(2.0 * std::numbers::pi * static_cast<double>(j) / n)) / 2.0);
    case Bartlett:
        return static_cast<float>(1.0 - std::fabs(c));
    case Welch:
        return static_cast<float>(1.0 - c * c);
    default:
        return 1.0f;
    }
}

SignalStatus TFFTCalc::spctrm(std::span<const float> data, unsigned long m, std::span<float> p,
                              TFFTWindow type)
{
    if (!IsPoweroftwo(m) || m > std::numeric_limits<unsigned long>::max() / 2 ||
        !holds(data.size(), m) || !holds(p.size(), m))
        return SignalStatus::BadSize;
    std::vector<float> work(2 * m);
    for (unsigned long i = 1; i <= m; ++i)
        work[2 * (i - 1)] = FFTWindow(static_cast<float>(i), static_cast<float>(m), type) * data[i];
    movalt::numerics::complexFourierTransform(work.data(), m, 1);
    for (unsigned long i = 1; i <= m; ++i) {
        const double re = work[2 * (i - 1)];
        const double im = work[2 * (i - 1) + 1];
        p[i] = static_cast<float>(re * re + im * im);
    }
    return SignalStatus::Ok;
}

std::vector<float> TFFTCalc::DirectFFT(std::span<const float> v)
{
    if (v.size() < 2) return {};
    const unsigned long b = poweroftwolow(v.size());
    std::vector<float> result(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(b));
    movalt::numerics::realFourierTransform(result.data(), b, 1);
    return result;
}

std::vector<float> TFFTCalc::InverseFFT(std::span<const float> v)
{
    if (v.size() < 2) return {};
    const unsigned long b = poweroftwolow(v.size());
    std::vector<float> result(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(b));
    movalt::numerics::realFourierTransform(result.data(), b, -1);
    const float scale = static_cast<float>(b / 2);
    for (float& x : result) x /= scale;
    return result;
}

int32_t TFFTCalc::dsp(std::span<const float> v, int32_t start, int32_t end, std::span<float> out,
                      TFFTWindow type)
{
    if (start < 0 || end - static_cast<int64_t>(start) < 2) return 0;
    const unsigned long d = poweroftwolow(static_cast<unsigned long>(end - start));
    if (static_cast<unsigned long>(start) + d > v.size() || out.size() < d / 2) return 0;

    float mean = 0.0f;
    for (unsigned long i = 0; i < d; ++i)
        mean = static_cast<float>(mean + static_cast<double>(v[start + i]) / d);
    std::vector<float> work(d);
    for (unsigned long k = 0; k < d; ++k)
        work[k] = static_cast<float>((static_cast<double>(v[start + k]) - mean) *
                                     FFTWindow(static_cast<float>(k), static_cast<float>(d), type));
    movalt::numerics::realFourierTransform(work.data(), d, 1);

    float largest = 0.0f;
    for (unsigned long k = 0; k < d / 2; ++k) {
        const double re = work[2 * k];
        const double im = work[2 * k + 1];
        out[k] = static_cast<float>(std::sqrt(re * re + im * im));
        if (out[k] > largest) largest = out[k];
    }
    // A constant segment has no spectrum to scale: its amplitudes stay 0.
    if (largest > 0.0f)
        for (unsigned long k = 0; k < d / 2; ++k)
            out[k] = static_cast<float>(static_cast<double>(out[k]) / largest * 100.0);
    return static_cast<int32_t>(d / 2);
}
