#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numerics/signal/condition_data.h"
#include "numerics/signal/simpson_steps.h"

using movalt::numerics::SignalStatus;

namespace {

std::vector<float> polynomial(std::size_t n, float fs, double c0, double c1, double c2)
{
    std::vector<float> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = i / fs;
        v[i] = static_cast<float>(c0 + c1 * t + c2 * t * t);
    }
    return v;
}

}  // namespace

TEST(Differentiate, FivePointDerivativeThenAveraged)
{
    for (float fs : {1.0f, 100.0f}) {
        // A quadratic's five-point derivative is exact, and averaging a straight line keeps it.
        std::vector<float> v = polynomial(30, fs, 1.0, 3.0, 0.5);
        ASSERT_EQ(TConditionData{-1e9f}.Differentiate(v, fs), SignalStatus::Ok);
        for (std::size_t i = 5; i < 25; ++i) EXPECT_NEAR(v[i], 3.0 + i / fs, 1e-3 * (1 + i / fs)) << fs << " " << i;
        EXPECT_EQ(v[0], v[1]);
    }
    std::vector<float> shortCurve(6, 1.0f);
    EXPECT_EQ(TConditionData{}.Differentiate(shortCurve, 10.0f), SignalStatus::TooFewSamples);
    EXPECT_EQ(TConditionData{}.Differentiate(shortCurve, -10.0f), SignalStatus::BadFrequency);
}

TEST(Differentiate2, ForwardDifference)
{
    std::vector<float> v{1, 3, 4, 8};
    ASSERT_EQ(TConditionData{}.Differentiate2(v, 2.0f), SignalStatus::Ok);
    EXPECT_EQ(v, (std::vector<float>{4, 2, 8, 8}));
    std::vector<float> one{1};
    EXPECT_EQ(TConditionData{}.Differentiate2(one, 2.0f), SignalStatus::TooFewSamples);
}

TEST(Integrals, OfAConstant)
{
    constexpr float c = 2.5f;
    std::vector<float> euler(6, c), trapeze(6, c), simpson(10, c);
    ASSERT_EQ(TConditionData{}.Euler(euler, 2.0f), SignalStatus::Ok);
    EXPECT_EQ(euler, (std::vector<float>{0, 1.25f, 2.5f, 3.75f, 5, 6.25f}));
    // Trapezoids: the integral up to sample i + 1 at i.
    ASSERT_EQ(TConditionData{}.Trapeze(trapeze, 1.0f), SignalStatus::Ok);
    EXPECT_EQ(trapeze, (std::vector<float>{2 * c, 2 * c, 3 * c, 4 * c, 5 * c, 5 * c}));
    // Simpson's rule before its smoothing: the integral up to sample i + 2 at i and i + 1.
    movalt::numerics::simpsonSteps(simpson, 1.0f);
    EXPECT_EQ(simpson, (std::vector<float>{4 * c, 4 * c, 4 * c, 4 * c, 6 * c, 6 * c, 8 * c, 8 * c, 8 * c, 8 * c}));
}

TEST(Integrals, SimpsonIsExactForAQuadratic)
{
    std::vector<float> v(12);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<float>(i * i);
    movalt::numerics::simpsonSteps(v, 1.0f);
    for (std::size_t i = 2; i + 3 < v.size(); i += 2) {
        const float expected = static_cast<float>((i + 2) * (i + 2) * (i + 2)) / 3.0f;
        EXPECT_FLOAT_EQ(v[i], expected) << i;
        EXPECT_FLOAT_EQ(v[i + 1], expected) << i;
    }
    // The whole operation then smooths the steps into a rising curve.
    std::vector<float> constant(40, 1.0f);
    ASSERT_EQ(TConditionData{-1.0f}.Simpson(constant, 10.0f), SignalStatus::Ok);
    EXPECT_NEAR(constant[20], 2.2f, 0.15f);
}

TEST(Integrals, RefuseCurvesTooShortForTheirRule)
{
    std::vector<float> v(5, 1.0f);
    const std::vector<float> original = v;
    EXPECT_EQ(TConditionData{}.Euler({}, 1.0f), SignalStatus::TooFewSamples);
    EXPECT_EQ(TConditionData{}.Trapeze(std::span(v).first(2), 1.0f), SignalStatus::TooFewSamples);
    EXPECT_EQ(TConditionData{}.Simpson(v, 1.0f), SignalStatus::TooFewSamples);
    EXPECT_EQ(TConditionData{}.Euler(v, 0.0f), SignalStatus::BadFrequency);
    EXPECT_EQ(v, original);
}

TEST(Stirli, VelocityRelativeToTheFourthSample)
{
    // v = t^2 at 1 Hz: velocity 2t, so v[i] = 2i - 6 from sample 3 on.
    std::vector<float> v(10);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<float>(i * i);
    ASSERT_EQ(TConditionData{}.Stirli(v, 1.0f), SignalStatus::Ok);
    const std::vector<float> expected{0, 0, 0, 0, 2, 4, 6, 8, 8, 8};
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], expected[i], 1e-5) << i;
    std::vector<float> shortCurve(5, 1.0f);
    EXPECT_EQ(TConditionData{}.Stirli(shortCurve, 1.0f), SignalStatus::TooFewSamples);
}

TEST(ModifData, CorrectsInItsFixedOrder)
{
    // Mean 14 removed, halved, 18 clipped to missing (0), refilled from its neighbours, absolute.
    std::vector<float> v{2, 4, 6, 50, 10, 12};
    ASSERT_EQ(TConditionData{0.0f}.ModifData(v, true, 0.5f, 10.0f, true, 1, true), SignalStatus::Ok);
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], 6.0f - i, 1e-5) << i;

    std::vector<float> w{2, 4, 6, 50, 10, 12};
    ASSERT_EQ(TConditionData{0.0f}.ModifData(w, false, 1.0f, 0.0f, false, 0, false), SignalStatus::Ok);
    EXPECT_EQ(w, (std::vector<float>{2, 4, 6, 50, 10, 12}));
}

TEST(ModifData2, MeanOverAWindow)
{
    std::vector<float> v{2, 4, 6, 50, 10, 12};
    ASSERT_EQ(TConditionData{}.ModifData2(v, true, 1, 2, 1.0f, 0.0f, false, 0, false), SignalStatus::Ok);
    EXPECT_EQ(v, (std::vector<float>{-3, -1, 1, 45, 5, 7}));
    const std::vector<float> original = v;
    EXPECT_EQ(TConditionData{}.ModifData2(v, true, 4, 3, 1.0f, 0.0f, false, 0, false), SignalStatus::BadRange);
    EXPECT_EQ(TConditionData{}.ModifData2(v, true, -1, 3, 1.0f, 0.0f, false, 0, false), SignalStatus::BadRange);
    EXPECT_EQ(TConditionData{}.ModifData2(v, true, 2, -3, 1.0f, 0.0f, false, 0, false), SignalStatus::BadRange);
    EXPECT_EQ(v, original);
}

TEST(FitTest, LineThroughTheCurve)
{
    const std::vector<float> x{0, 1, 2}, y{1, 3, 5};
    float a, b, siga, sigb, chi2;
    ASSERT_EQ(TConditionData{}.Fit(x, y, a, b, siga, sigb, chi2), SignalStatus::Ok);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 2);
}
