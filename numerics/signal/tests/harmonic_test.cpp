#include "numerics/signal/harmonic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using movalt::numerics::SignalStatus;

namespace {

// One cycle of 21 samples (the last repeats the first) with harmonics up to 3.
constexpr int samples = 21;
const double w = 2.0 * std::numbers::pi / (samples - 1);

double cycle(double i)
{
    return 1.0 + 2.0 * std::cos(w * i) - 0.5 * std::sin(2 * w * i) + 0.25 * std::cos(3 * w * i);
}

double cycleSlope(double i, double x)
{
    return w / x * (-2.0 * std::sin(w * i) - 1.0 * std::cos(2 * w * i) - 0.75 * std::sin(3 * w * i));
}

std::vector<float> cycleSamples()
{
    std::vector<float> v(samples);
    for (int i = 0; i < samples; ++i) v[i] = static_cast<float>(cycle(i));
    return v;
}

}  // namespace

TEST(THarmonic, AnalysesAndRebuildsABandLimitedCycle)
{
    THarmonic model;
    const std::vector<float> v = cycleSamples();
    ASSERT_EQ(model.CalcCoeff(v, 5), SignalStatus::Ok);
    ASSERT_EQ(model.NbHarmonics, 5);
    ASSERT_EQ(model.Coeff.size(), 11u);
    const std::vector<float> expected{1, 2, 0, 0, -0.5f, 0.25f, 0, 0, 0, 0, 0};
    for (std::size_t j = 0; j < expected.size(); ++j) EXPECT_NEAR(model.Coeff[j], expected[j], 1e-6) << j;
    EXPECT_NEAR(model.StdDev[3], 0.0f, 1e-5);
    EXPECT_GT(model.StdDev[2], 0.1f);

    std::vector<float> rebuilt(samples), slope(samples);
    ASSERT_EQ(model.MakeData(rebuilt), SignalStatus::Ok);
    ASSERT_EQ(model.FirstDiff(slope, 0.01f), SignalStatus::Ok);
    for (int i = 0; i < samples; ++i) {
        EXPECT_NEAR(rebuilt[i], v[i], 1e-5) << i;
        EXPECT_NEAR(slope[i], cycleSlope(i, 0.01), 1e-3) << i;
    }
    float ave, adev, sdev, var, skew, curt;
    ASSERT_EQ(model.GetEcartModel(v, ave, adev, sdev, var, skew, curt), SignalStatus::Ok);
    EXPECT_NEAR(sdev, 0.0f, 1e-5);
}

TEST(THarmonic, KeepsAtMostHalfTheCycle)
{
    THarmonic model;
    ASSERT_EQ(model.CalcCoeff(std::vector<float>(11, 1.0f), 10), SignalStatus::Ok);
    EXPECT_EQ(model.NbHarmonics, 5);
    EXPECT_EQ(model.CalcCoeff(std::vector<float>{1, 2}, 3), SignalStatus::TooFewSamples);
    EXPECT_EQ(model.NbHarmonics, 5);
}

TEST(THarmonic, SecondDerivativeOfTheFirstHarmonic)
{
    std::vector<float> v(samples);
    for (int i = 0; i < samples; ++i) v[i] = static_cast<float>(std::cos(w * i));
    THarmonic model;
    ASSERT_EQ(model.CalcCoeff(v, 2), SignalStatus::Ok);
    std::vector<float> curvature(samples);
    ASSERT_EQ(model.SecondDiff(curvature, 0.5f), SignalStatus::Ok);
    EXPECT_NEAR(curvature[0], -(w / 0.5) * (w / 0.5), 1e-5);
}

TEST(THarmonic, SelectionPicksHarmonics)
{
    THarmonic model;
    // Flags for the constant term and harmonics 1 and 2 only; harmonics 3 and 4 are not in them.
    const bool flags[] = {true, false, true};
    model.SetSelect(flags);
    ASSERT_EQ(model.CalcCoeff(cycleSamples(), 5), SignalStatus::Ok);
    std::vector<float> rebuilt(samples);
    ASSERT_EQ(model.MakeData(rebuilt), SignalStatus::Ok);
    for (int i = 0; i < samples; ++i) EXPECT_NEAR(rebuilt[i], 1.0 - 0.5 * std::sin(2 * w * i), 1e-5) << i;
    model.UnSelect();
    ASSERT_EQ(model.MakeData(rebuilt), SignalStatus::Ok);
    EXPECT_NEAR(rebuilt[0], cycle(0), 1e-5);
}

TEST(THarmonic, RefusesWithoutAModelOrRoom)
{
    THarmonic model;
    std::vector<float> out(samples);
    float ave, adev, sdev, var, skew, curt;
    EXPECT_EQ(model.MakeData(out), SignalStatus::NoModel);
    EXPECT_EQ(model.GetEcartModel(out, ave, adev, sdev, var, skew, curt), SignalStatus::NoModel);
    ASSERT_EQ(model.CalcCoeff(cycleSamples(), 4), SignalStatus::Ok);
    std::vector<float> shortOut(samples - 1);
    EXPECT_EQ(model.MakeData(shortOut), SignalStatus::BadSize);
    EXPECT_EQ(model.FirstDiff(out, 0.0f), SignalStatus::BadFrequency);
    EXPECT_EQ(model.GetEcartModel(shortOut, ave, adev, sdev, var, skew, curt), SignalStatus::BadSize);
}
