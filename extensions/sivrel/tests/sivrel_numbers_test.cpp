// The filter functions against values computed here from the mathematics, and their argument
// checks for every function; each case runs a small script with the built module loaded.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "extensions/testing/module_scripts.h"
#include "extensions/testing/module_test.h"

using namespace movalt::extensions::testing;

namespace {

class SivrelNumbers : public ModuleTest {
protected:
    // The FVector that `call` gives for the curve v.
    static std::vector<double> resultOf(const std::vector<double>& v, const std::string& call)
    {
        const Evaluation evaluation = evaluate(vectorAssignment("v", v), call);
        EXPECT_EQ(evaluation.outcome.result, 0) << evaluation.outcome.format();
        return evaluation.numbers;
    }
};

std::vector<double> sampled(int n, double fs, double (*f)(double))
{
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = f(i / fs);
    return v;
}

double maxAbs(const std::vector<double>& v)
{
    double m = 0.0;
    for (double x : v) m = std::max(m, std::abs(x));
    return m;
}

// Amplitude of the sine of frequency f (Hz) in samples first .. last - 1 at fs, by least squares
// on sine and cosine over whole periods.
double amplitudeAt(const std::vector<double>& v, double f, double fs, size_t first, size_t last)
{
    double s = 0.0, c = 0.0;
    for (size_t i = first; i < last; ++i) {
        s += v[i] * std::sin(2 * std::numbers::pi * f * static_cast<double>(i) / fs);
        c += v[i] * std::cos(2 * std::numbers::pi * f * static_cast<double>(i) / fs);
    }
    return 2.0 * std::hypot(s, c) / static_cast<double>(last - first);
}

}  // namespace

TEST_F(SivrelNumbers, FFTIsTheDiscreteTransformPacked)
{
    std::vector<double> x(64);
    for (size_t j = 0; j < x.size(); ++j) x[j] = std::sin(0.3 * static_cast<double>(j)) + 0.01 * static_cast<double>(j * j % 7);
    const std::vector<double> packed = resultOf(x, "FFT(v)");
    ASSERT_EQ(packed.size(), 64u);
    // Packed: the zero-frequency value, the one at half the sampling frequency, then the real and
    // imaginary parts of X[k] = sum x[j] exp(+2 pi i j k / n) for k = 1 .. n/2 - 1.
    const size_t n = x.size();
    std::vector<double> expected(n);
    for (size_t k = 0; k <= n / 2; ++k) {
        double re = 0.0, im = 0.0;
        for (size_t j = 0; j < n; ++j) {
            const double angle = 2 * std::numbers::pi * static_cast<double>(j * k) / static_cast<double>(n);
            re += x[j] * std::cos(angle);
            im += x[j] * std::sin(angle);
        }
        if (k == 0) expected[0] = re;
        else if (k == n / 2) expected[1] = re;
        else {
            expected[2 * k] = re;
            expected[2 * k + 1] = im;
        }
    }
    for (size_t i = 0; i < n; ++i) EXPECT_NEAR(packed[i], expected[i], 1e-4 * maxAbs(expected)) << i;

    const std::vector<double> back = resultOf(x, "InvFFT(FFT(v))");
    ASSERT_EQ(back.size(), n);
    for (size_t i = 0; i < n; ++i) EXPECT_NEAR(back[i], x[i], 1e-4) << i;
}

TEST_F(SivrelNumbers, ButterworthFollowsTheDigitalResponseOfTheDoublePass)
{
    // Second order, bilinear with the cut-off prewarped, run forwards and backwards: amplitude
    // 1 / (1 + (tan(pi f / fs) / tan(pi fc / fs))^4) and no phase shift.
    const double fs = 100.0, fc = 10.0;
    for (const double f : {5.0, 10.0, 20.0}) {
        SCOPED_TRACE(f);
        std::vector<double> v(2000);
        for (size_t i = 0; i < v.size(); ++i) v[i] = 3.0 + std::sin(2 * std::numbers::pi * f * static_cast<double>(i) / fs);
        const std::vector<double> filtered = resultOf(v, "ButterworthFilter(v, 100.0, 10.0, 0.0)");
        ASSERT_EQ(filtered.size(), v.size());
        const double ratio = std::tan(std::numbers::pi * f / fs) / std::tan(std::numbers::pi * fc / fs);
        EXPECT_NEAR(amplitudeAt(filtered, f, fs, 500, 1500), 1.0 / (1.0 + std::pow(ratio, 4)), 0.01);
        double mean = 0.0;
        for (size_t i = 500; i < 1500; ++i) mean += filtered[i];
        EXPECT_NEAR(mean / 1000.0, 3.0, 1e-3) << "unit gain at zero frequency";
    }
}

TEST_F(SivrelNumbers, DerivativesOfASine)
{
    const std::vector<double> v = sampled(300, 100.0, [](double t) { return std::sin(2 * std::numbers::pi * t); });
    for (const std::string call : {"Differentiate(v, 100.0, 0.0)", "SplineDiff(v, 100.0, 0.0)"}) {
        SCOPED_TRACE(call);
        const std::vector<double> d = resultOf(v, call);
        ASSERT_EQ(d.size(), v.size());
        for (size_t i = 10; i < 290; ++i)
            EXPECT_NEAR(d[i], 2 * std::numbers::pi * std::cos(2 * std::numbers::pi * static_cast<double>(i) / 100.0), 0.05) << i;
    }
}

TEST_F(SivrelNumbers, SimpsonIntegratesAConstantToARamp)
{
    // Composite Simpson sums to sample i + 2 stored at i and i + 1: a staircase c dt (j + 1.5) on
    // average, whose alternating part (at half the sampling frequency) the final low-pass removes.
    const std::vector<double> r = resultOf(std::vector<double>(200, 3.0), "Simpson(v, 2.0, 0.0)");
    ASSERT_EQ(r.size(), 200u);
    for (size_t j = 20; j < 180; ++j) EXPECT_NEAR(r[j], 1.5 * (static_cast<double>(j) + 1.5), 0.01) << j;
}

TEST_F(SivrelNumbers, CubicInterpolateKeepsACubic)
{
    // The end conditions match the third derivative of the end cubics, so a cubic is exact:
    // output k lies at sample position k (n - 1) / (m - 1).
    const auto p = [](double s) { return 0.01 * s * s * s - 0.2 * s * s + s + 2.0; };
    std::vector<double> v(21);
    for (size_t i = 0; i < v.size(); ++i) v[i] = p(static_cast<double>(i));
    const std::vector<double> r = resultOf(v, "CubicInterpolate(v, 50.0, 61)");
    ASSERT_EQ(r.size(), 61u);
    for (size_t k = 0; k < r.size(); ++k) EXPECT_NEAR(r[k], p(static_cast<double>(k) * 20.0 / 60.0), 1e-3 * (1 + std::abs(r[k]))) << k;
}

TEST_F(SivrelNumbers, GCVKeepsAParabolaAndGivesItsDerivatives)
{
    // A quintic smoothing spline leaves polynomials below degree 3 alone.
    const std::vector<double> v = sampled(50, 10.0, [](double t) { return 2.0 * t * t - t + 1.0; });
    const std::vector<double> smoothed = resultOf(v, "GCV(v, 10.0, 0, 0.0)");
    const std::vector<double> slope = resultOf(v, "GCV(v, 10.0, 1, 0.0)");
    const std::vector<double> curvature = resultOf(v, "GCV(v, 10.0, 2, 0.0)");
    ASSERT_EQ(smoothed.size(), v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / 10.0;
        EXPECT_NEAR(smoothed[i], v[i], 1e-3 * (1 + v[i])) << i;
        EXPECT_NEAR(slope[i], 4.0 * t - 1.0, 1e-2) << i;
        EXPECT_NEAR(curvature[i], 4.0, 5e-2) << i;
    }
}

TEST_F(SivrelNumbers, CubicSplineFillsAGapOfACurve)
{
    // A gap in a slow sine is bridged close to the curve; the samples that were there stay.
    std::vector<double> v = sampled(100, 100.0, [](double t) { return 5.0 + std::sin(2 * std::numbers::pi * t); });
    const std::vector<double> truth = v;
    for (size_t i = 40; i < 45; ++i) v[i] = -9.0;
    const std::vector<double> filled = resultOf(v, "CubicSpline(v, 5, -9.0)");
    ASSERT_EQ(filled.size(), v.size());
    for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(filled[i], truth[i], i >= 40 && i < 45 ? 1e-3 : 1e-6) << i;
}

namespace {

struct ArgumentCase {
    std::string function;
    std::vector<std::string> arguments;  // a valid call
    std::vector<bool> typed;             // false for the marker
};

std::string callOf(const ArgumentCase& c, size_t count, size_t wrong)
{
    std::string call = c.function + "(";
    for (size_t i = 0; i < count; ++i) call += (i ? ", " : "") + (i == wrong ? std::string("\"x\"") : c.arguments[i]);
    return call + ")";
}

std::string boxOf(const std::string& call)
{
    return boxOfFailingCall("v", "v := FVector(8, 1.0, 1.0);", call);
}

}  // namespace

TEST_F(SivrelNumbers, EveryFunctionChecksItsArgumentsInOrder)
{
    const std::vector<ArgumentCase> cases = {
        {"FFT", {"v"}, {true}},
        {"InvFFT", {"v"}, {true}},
        {"SplineOffset", {"v", "0.5", "0"}, {true, true, false}},
        {"CubicInterpolate", {"v", "10.0", "5"}, {true, true, true}},
        {"GCV", {"v", "10.0", "0", "0.0"}, {true, true, true, false}},
        {"CubicSpline", {"v", "2", "0.0"}, {true, true, false}},
        {"ButterworthFilter", {"v", "100.0", "10.0", "0.0"}, {true, true, true, false}},
        {"AverageFilter", {"v", "100.0", "10.0", "0.0"}, {true, true, true, false}},
        {"Euler", {"v", "10.0", "0.0"}, {true, true, false}},
        {"Trapeze", {"v", "10.0", "0.0"}, {true, true, false}},
        {"Simpson", {"v", "10.0", "0.0"}, {true, true, false}},
        {"Differentiate", {"v", "10.0", "0.0"}, {true, true, false}},
        {"SplineDiff", {"v", "10.0", "0.0"}, {true, true, false}},
    };
    const std::string wrongType = "Wrong type or number of argument";
    const std::string wrongNumber = "Wrong number of argument";
    for (const ArgumentCase& c : cases) {
        const std::string named = "Error in function : " + c.function + " ";
        const size_t n = c.arguments.size();
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(c.function + " argument " + std::to_string(i));
            if (c.typed[i]) {
                // A wrong type here is found before anything is missing later.
                const std::string box = boxOf(callOf(c, i + 1, i));
                EXPECT_NE(box.find(wrongType), std::string::npos) << box;
                EXPECT_NE(box.find(named), std::string::npos) << box;
            }
            const std::string box = boxOf(callOf(c, i, n));
            EXPECT_NE(box.find(wrongNumber), std::string::npos) << box;
            EXPECT_EQ(box.find(named) != std::string::npos, !c.typed[i]) << box;
        }
    }
}
