#include "numerics/signal/cubic_spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using movalt::numerics::SignalStatus;

namespace {

// Input sample i lies at (i + 1) h.
std::vector<float> sampled(std::size_t n, float h, double (*f)(double))
{
    std::vector<float> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<float>(f((i + 1) * static_cast<double>(h)));
    return v;
}

std::vector<float> resample(const std::vector<float>& input, int32_t m, float h, float x0, float x1,
                            int kind)
{
    TCubicSpline spline(static_cast<int32_t>(input.size()), m);
    EXPECT_EQ(spline.CopyData(input, 0), SignalStatus::Ok);
    EXPECT_EQ(spline.Spline(h, x0, x1, kind), SignalStatus::Ok);
    std::vector<float> out(static_cast<std::size_t>(m));
    EXPECT_EQ(spline.GetData(out), SignalStatus::Ok);
    return out;
}

double cubic(double x)
{
    return 1.0 - 2.0 * x + 0.5 * x * x * x;
}

}  // namespace

TEST(TCubicSpline, ReproducesACubicIncludingBeyondTheLastSample)
{
    // The end conditions take the third derivative of the cubics through four end samples, so a
    // cubic is reproduced exactly, values and derivatives.
    constexpr float h = 0.25f;
    const std::vector<float> input = sampled(10, h, cubic);
    const float x0 = h, x1 = 11 * h;
    const int32_t m = 37;
    const std::vector<float> values = resample(input, m, h, x0, x1, 0);
    const std::vector<float> slopes = resample(input, m, h, x0, x1, 1);
    const std::vector<float> curvatures = resample(input, m, h, x0, x1, 2);
    for (int32_t k = 0; k < m; ++k) {
        const double x = x0 + k * (x1 - x0) / (m - 1);
        EXPECT_NEAR(values[k], cubic(x), 2e-5) << x;
        EXPECT_NEAR(slopes[k], -2.0 + 1.5 * x * x, 1e-4) << x;
        EXPECT_NEAR(curvatures[k], 3.0 * x, 1e-3) << x;
    }
}

TEST(TCubicSpline, FewSamplesGiveAParabolaOrALine)
{
    // Three samples: a parabola. y = 1, 4, 9 at 1, 2, 3 (h = 1) is x^2.
    const std::vector<float> parabola = resample({1, 4, 9}, 5, 1.0f, 1.0f, 3.0f, 0);
    EXPECT_EQ(parabola, (std::vector<float>{1, 2.25f, 4, 6.25f, 9}));
    // Two samples: a line, with no curvature.
    EXPECT_EQ(resample({2, 5}, 4, 1.0f, 1.0f, 2.5f, 0), (std::vector<float>{2, 3.5f, 5, 6.5f}));
    EXPECT_EQ(resample({2, 5}, 3, 1.0f, 1.0f, 2.0f, 2), (std::vector<float>{0, 0, 0}));
}

TEST(TCubicSpline, PassesThroughItsSamples)
{
    const std::vector<float> input{3, -1, 4, 1, -5, 9, 2, 6};
    const std::vector<float> out = resample(input, 8, 0.5f, 0.5f, 4.0f, 0);
    for (std::size_t i = 0; i < input.size(); ++i) EXPECT_NEAR(out[i], input[i], 1e-5) << i;
}

TEST(TCubicSpline, EvaluatesTwiceAtTheFirstSample)
{
    const std::vector<float> out = resample({3, -1, 4, 1}, 2, 1.0f, 1.0f, 1.0f, 0);
    EXPECT_EQ(out, (std::vector<float>{3, 3}));
}

TEST(TCubicSpline, RefusesOutOfRangeRequests)
{
    TCubicSpline spline(4, 3);
    ASSERT_TRUE(spline.Valid);
    const std::vector<float> input{1, 2, 3, 4};
    EXPECT_EQ(spline.CopyData(input, 1), SignalStatus::BadRange);
    EXPECT_EQ(spline.CopyData(input, -1), SignalStatus::BadRange);
    EXPECT_EQ(spline.CopyData(std::vector<float>{1, 2, 3}, 0), SignalStatus::BadRange);
    ASSERT_EQ(spline.CopyData(input, 0), SignalStatus::Ok);
    spline.Output = {7, 7, 7};
    EXPECT_EQ(spline.Spline(1.0f, 0.5f, 3.0f, 0), SignalStatus::BadRange);
    EXPECT_EQ(spline.Spline(1.0f, 1.0f, 5.5f, 0), SignalStatus::BadRange);
    EXPECT_EQ(spline.Spline(0.0f, 0.0f, 0.0f, 0), SignalStatus::BadFrequency);
    EXPECT_EQ(spline.Output, (std::vector<float>{7, 7, 7}));
    std::vector<float> shortOut(2);
    EXPECT_EQ(spline.GetData(shortOut), SignalStatus::BadSize);
    ASSERT_EQ(spline.Spline(1.0f, 1.0f, 5.0f, 3), SignalStatus::Ok);
    EXPECT_EQ(spline.Output, (std::vector<float>{-1, -1, -1}));

    TCubicSpline one(1, 3);
    EXPECT_EQ(one.Spline(1.0f, 1.0f, 2.0f, 0), SignalStatus::TooFewSamples);
    TCubicSpline negative(-4, 3);
    EXPECT_FALSE(negative.Valid);
    EXPECT_EQ(negative.CopyData(input, 0), SignalStatus::TooFewSamples);
}
