#include "numerics/signal/fft_calc.h"

#include <fftw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

using movalt::numerics::SignalStatus;
using Complex = std::complex<double>;

namespace {

constexpr float sentinel = 12345.0f;

// The definition of the transform, in double: X[k] = sum x[j] exp(sign 2 pi i j k / n).
std::vector<Complex> naiveDft(const std::vector<Complex>& x, int sign)
{
    const std::size_t n = x.size();
    std::vector<Complex> roots(n);
    for (std::size_t r = 0; r < n; ++r) roots[r] = std::polar(1.0, sign * 2.0 * std::numbers::pi * r / n);
    std::vector<Complex> result(n);
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t j = 0; j < n; ++j) result[k] += x[j] * roots[(j * k) % n];
    return result;
}

std::vector<float> randomSamples(std::size_t n, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<float> samples(n);
    for (float& x : samples) x = uniform(generator);
    return samples;
}

// Largest difference relative to the largest reference value.
double relativeError(const std::vector<Complex>& got, const std::vector<Complex>& expected)
{
    double largest = 0.0;
    double difference = 0.0;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        largest = std::max(largest, std::abs(expected[k]));
        difference = std::max(difference, std::abs(got[k] - expected[k]));
    }
    return difference / largest;
}

// A 1-based array: element 0 holds the sentinel, elements 1 .. n the values.
std::vector<float> oneBased(const std::vector<float>& values)
{
    std::vector<float> array{sentinel};
    array.insert(array.end(), values.begin(), values.end());
    return array;
}

}  // namespace

TEST(PowerOfTwo, UpLowAndTest)
{
    struct Case {
        unsigned long n, up, low;
        bool isPower;
    };
    for (const Case& c : {Case{0, 0, 0, false}, Case{1, 2, 2, true}, Case{2, 4, 2, true},
                          Case{7, 8, 4, false}, Case{8, 16, 8, true}, Case{9, 16, 8, false},
                          Case{1000, 1024, 512, false}, Case{1024, 2048, 1024, true}}) {
        EXPECT_EQ(TFFTCalc::poweroftwoup(c.n), c.up) << c.n;
        EXPECT_EQ(TFFTCalc::poweroftwolow(c.n), c.low) << c.n;
        EXPECT_EQ(TFFTCalc::IsPoweroftwo(c.n), c.isPower) << c.n;
    }
    EXPECT_EQ(TFFTCalc::poweroftwoup(~0ul), 0ul);
}

TEST(Four1, MatchesTheDefinitionInBothDirections)
{
    for (unsigned long n : {1ul, 2ul, 4ul, 8ul, 32ul, 128ul, 512ul, 1024ul}) {
        for (int sign : {1, -1}) {
            const std::vector<float> samples = randomSamples(2 * n, static_cast<unsigned>(n));
            std::vector<Complex> x(n);
            for (std::size_t j = 0; j < n; ++j) x[j] = {samples[2 * j], samples[2 * j + 1]};
            std::vector<float> data = oneBased(samples);
            ASSERT_EQ(TFFTCalc::four1(data, n, sign), SignalStatus::Ok);
            EXPECT_EQ(data[0], sentinel);
            std::vector<Complex> got(n);
            for (std::size_t k = 0; k < n; ++k) got[k] = {data[2 * k + 1], data[2 * k + 2]};
            EXPECT_LT(relativeError(got, naiveDft(x, sign)), 2e-6) << n << " " << sign;
        }
    }
}

TEST(Four1, AgreesWithFftwOnALargeTransform)
{
    constexpr unsigned long n = 1ul << 17;
    const std::vector<float> samples = randomSamples(2 * n, 17);
    std::vector<float> data = oneBased(samples);
    ASSERT_EQ(TFFTCalc::four1(data, n, -1), SignalStatus::Ok);

    // FFTW's forward transform has the sign of our inverse.
    std::vector<fftwf_complex> in(n), out(n);
    for (std::size_t j = 0; j < n; ++j) {
        in[j][0] = samples[2 * j];
        in[j][1] = samples[2 * j + 1];
    }
    fftwf_plan plan = fftwf_plan_dft_1d(static_cast<int>(n), in.data(), out.data(), FFTW_FORWARD,
                                        FFTW_ESTIMATE);
    fftwf_execute(plan);
    fftwf_destroy_plan(plan);
    std::vector<Complex> got(n), expected(n);
    for (std::size_t k = 0; k < n; ++k) {
        got[k] = {data[2 * k + 1], data[2 * k + 2]};
        expected[k] = {out[k][0], out[k][1]};
    }
    EXPECT_LT(relativeError(got, expected), 1e-5);
}

TEST(Realft, PacksTheHalfSpectrumAndInvertsTimesHalfTheSize)
{
    for (unsigned long n : {2ul, 4ul, 8ul, 64ul, 512ul, 1024ul}) {
        const std::vector<float> samples = randomSamples(n, static_cast<unsigned>(n) + 1);
        std::vector<float> data = oneBased(samples);
        ASSERT_EQ(TFFTCalc::realft(data, n, 1), SignalStatus::Ok);
        EXPECT_EQ(data[0], sentinel);

        std::vector<Complex> x(samples.begin(), samples.end());
        const std::vector<Complex> spectrum = naiveDft(x, 1);
        std::vector<Complex> got(n / 2 + 1), expected(n / 2 + 1);
        got[0] = data[1];
        got[n / 2] = data[2];
        for (std::size_t k = 1; k < n / 2; ++k) got[k] = {data[2 * k + 1], data[2 * k + 2]};
        for (std::size_t k = 0; k <= n / 2; ++k) expected[k] = spectrum[k];
        EXPECT_LT(relativeError(got, expected), 2e-6) << n;

        ASSERT_EQ(TFFTCalc::realft(data, n, -1), SignalStatus::Ok);
        for (std::size_t j = 0; j < n; ++j)
            EXPECT_NEAR(data[j + 1] / (n / 2.0), samples[j], 2e-6) << n << " " << j;
    }
}

TEST(Twofft, GivesTheTwoFullSpectra)
{
    constexpr unsigned long n = 64;
    const std::vector<float> first = randomSamples(n, 3);
    const std::vector<float> second = randomSamples(n, 4);
    std::vector<float> fft1(2 * n + 1, sentinel), fft2(2 * n + 1, sentinel);
    ASSERT_EQ(TFFTCalc::twofft(oneBased(first), oneBased(second), fft1, fft2, n), SignalStatus::Ok);
    EXPECT_EQ(fft1[0], sentinel);
    EXPECT_EQ(fft2[0], sentinel);
    for (const auto& [samples, fft] : {std::pair{first, fft1}, std::pair{second, fft2}}) {
        const std::vector<Complex> expected =
            naiveDft(std::vector<Complex>(samples.begin(), samples.end()), 1);
        std::vector<Complex> got(n);
        for (std::size_t k = 0; k < n; ++k) got[k] = {fft[2 * k + 1], fft[2 * k + 2]};
        EXPECT_LT(relativeError(got, expected), 2e-6);
    }
}

TEST(Sinft, IsTheSineTransformAndItsOwnInverse)
{
    constexpr unsigned long n = 32;
    std::vector<float> samples = randomSamples(n, 5);
    samples[0] = 0.0f;
    std::vector<float> y = oneBased(samples);
    ASSERT_EQ(TFFTCalc::sinft(y, n), SignalStatus::Ok);
    EXPECT_EQ(y[0], sentinel);
    EXPECT_EQ(y[1], 0.0f);
    for (std::size_t k = 1; k < n; ++k) {
        double expected = 0.0;
        for (std::size_t j = 1; j < n; ++j)
            expected += samples[j] * std::sin(std::numbers::pi * j * k / n);
        EXPECT_NEAR(y[k + 1], expected, 1e-5) << k;
    }
    ASSERT_EQ(TFFTCalc::sinft(y, n), SignalStatus::Ok);
    for (std::size_t j = 1; j < n; ++j) EXPECT_NEAR(y[j + 1] * 2.0 / n, samples[j], 1e-6);
}

TEST(FourierTransforms, RefuseBadSizesWithoutWriting)
{
    std::vector<float> data(2 * 12 + 1, sentinel);
    const std::vector<float> before = data;
    EXPECT_EQ(TFFTCalc::four1(data, 12, 1), SignalStatus::BadSize);
    EXPECT_EQ(TFFTCalc::four1(data, 16, 1), SignalStatus::BadSize);  // needs 33 floats
    EXPECT_EQ(TFFTCalc::four1(data, 8, 0), SignalStatus::BadSize);
    EXPECT_EQ(TFFTCalc::four1(data, 0, 1), SignalStatus::BadSize);
    EXPECT_EQ(TFFTCalc::four1({}, 1, 1), SignalStatus::BadSize);
    EXPECT_EQ(TFFTCalc::realft(data, 24, 1), SignalStatus::BadSize);
    EXPECT_EQ(TFFTCalc::realft(data, 32, 1), SignalStatus::BadSize);
    EXPECT_EQ(TFFTCalc::realft(data, 1, 1), SignalStatus::BadSize);
    EXPECT_EQ(TFFTCalc::sinft(data, 12), SignalStatus::BadSize);
    EXPECT_EQ(TFFTCalc::sinft(data, 32), SignalStatus::BadSize);
    std::vector<float> p(9, sentinel);
    EXPECT_EQ(TFFTCalc::spctrm(data, 6, p, TFFTCalc::Hann), SignalStatus::BadSize);
    EXPECT_EQ(TFFTCalc::spctrm(data, 16, p, TFFTCalc::Hann), SignalStatus::BadSize);
    std::vector<float> small(9, sentinel);
    EXPECT_EQ(TFFTCalc::twofft(data, data, small, p, 8), SignalStatus::BadSize);
    EXPECT_EQ(data, before);
    EXPECT_EQ(p, std::vector<float>(9, sentinel));
}

TEST(FftWindow, Weights)
{
    EXPECT_FLOAT_EQ(TFFTCalc::FFTWindow(0, 8, TFFTCalc::Bartlett), 0.0f);
    EXPECT_FLOAT_EQ(TFFTCalc::FFTWindow(4, 8, TFFTCalc::Bartlett), 1.0f);
    EXPECT_FLOAT_EQ(TFFTCalc::FFTWindow(2, 8, TFFTCalc::Bartlett), 0.5f);
    EXPECT_FLOAT_EQ(TFFTCalc::FFTWindow(4, 8, TFFTCalc::Welch), 1.0f);
    EXPECT_FLOAT_EQ(TFFTCalc::FFTWindow(2, 8, TFFTCalc::Welch), 0.75f);
    EXPECT_FLOAT_EQ(TFFTCalc::FFTWindow(0, 8, TFFTCalc::Hann), 0.0f);
    EXPECT_FLOAT_EQ(TFFTCalc::FFTWindow(4, 8, TFFTCalc::Hann), 1.0f);
    EXPECT_FLOAT_EQ(TFFTCalc::FFTWindow(2, 8, TFFTCalc::Hann), 0.5f);
    EXPECT_FLOAT_EQ(TFFTCalc::FFTWindow(3, 8, static_cast<TFFTCalc::TFFTWindow>(7)), 1.0f);
}

TEST(Spctrm, IsThePowerOfTheWindowedSegment)
{
    constexpr unsigned long m = 16;
    const std::vector<float> samples = randomSamples(m, 6);
    std::vector<float> p(m + 1, sentinel);
    ASSERT_EQ(TFFTCalc::spctrm(oneBased(samples), m, p, TFFTCalc::Welch), SignalStatus::Ok);
    EXPECT_EQ(p[0], sentinel);
    std::vector<Complex> windowed(m);
    for (std::size_t i = 1; i <= m; ++i)
        windowed[i - 1] = TFFTCalc::FFTWindow(i, m, TFFTCalc::Welch) * samples[i - 1];
    const std::vector<Complex> spectrum = naiveDft(windowed, 1);
    for (std::size_t i = 1; i <= m; ++i) EXPECT_NEAR(p[i], std::norm(spectrum[i - 1]), 1e-5);
}

TEST(DirectFft, UsesTheFirstPowerOfTwoAndInvertsBack)
{
    const std::vector<float> samples = randomSamples(1000, 7);
    const std::vector<float> spectrum = TFFTCalc::DirectFFT(samples);
    ASSERT_EQ(spectrum.size(), 512u);
    std::vector<float> packed = oneBased({samples.begin(), samples.begin() + 512});
    ASSERT_EQ(TFFTCalc::realft(packed, 512, 1), SignalStatus::Ok);
    EXPECT_EQ(spectrum, std::vector<float>(packed.begin() + 1, packed.end()));

    const std::vector<float> back = TFFTCalc::InverseFFT(spectrum);
    ASSERT_EQ(back.size(), 512u);
    for (std::size_t i = 0; i < 512; ++i) EXPECT_NEAR(back[i], samples[i], 1e-6) << i;

    EXPECT_TRUE(TFFTCalc::DirectFFT(std::vector<float>{3.0f}).empty());
    EXPECT_TRUE(TFFTCalc::InverseFFT(std::vector<float>{}).empty());
    EXPECT_EQ(TFFTCalc::DirectFFT(std::vector<float>{3.0f, 1.0f}), (std::vector<float>{4.0f, 2.0f}));
}

TEST(Dsp, AmplitudesInPercentOfTheLargest)
{
    // A sine of 8 cycles over 64 samples, after 10 samples of something else.
    std::vector<float> v(80, 7.0f);
    for (int i = 0; i < 64; ++i)
        v[10 + i] = 2.0f + std::sin(2.0 * std::numbers::pi * 8 * i / 64);
    std::vector<float> out(32, sentinel);
    ASSERT_EQ(TFFTCalc::dsp(v, 10, 74, out, TFFTCalc::Rectangular), 32);
    EXPECT_FLOAT_EQ(out[8], 100.0f);
    for (int k = 0; k < 32; ++k) {
        if (k == 8) continue;
        EXPECT_LT(out[k], 1e-3) << k;
    }

    // A segment of 70 samples uses its first 64; a constant one has no spectrum.
    std::vector<float> constant(70, 3.0f);
    std::fill(out.begin(), out.end(), sentinel);
    ASSERT_EQ(TFFTCalc::dsp(constant, 0, 70, out, TFFTCalc::Hann), 32);
    EXPECT_EQ(out, std::vector<float>(32, 0.0f));
}

TEST(Dsp, RefusesSegmentsOutsideTheCurveOrATooShortOutput)
{
    const std::vector<float> v(64, 1.0f);
    std::vector<float> out(32, sentinel);
    EXPECT_EQ(TFFTCalc::dsp(v, -1, 63, out, TFFTCalc::Hann), 0);
    EXPECT_EQ(TFFTCalc::dsp(v, 1, 65, out, TFFTCalc::Hann), 0);
    EXPECT_EQ(TFFTCalc::dsp(v, 5, 6, out, TFFTCalc::Hann), 0);
    EXPECT_EQ(TFFTCalc::dsp(v, 6, 5, out, TFFTCalc::Hann), 0);
    std::vector<float> shortOut(31, sentinel);
    EXPECT_EQ(TFFTCalc::dsp(v, 0, 64, shortOut, TFFTCalc::Hann), 0);
    EXPECT_EQ(out, std::vector<float>(32, sentinel));
    EXPECT_EQ(shortOut, std::vector<float>(31, sentinel));
}
