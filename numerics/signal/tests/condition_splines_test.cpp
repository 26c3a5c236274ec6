#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numerics/signal/condition_data.h"

using movalt::numerics::SignalStatus;

namespace {

constexpr float marker = 99.0f;

}  // namespace

TEST(CubSplineInt, FillsInnerGapsAndLeavesTheEnds)
{
    // Knots on a straight line give a straight spline: the gaps fill exactly.
    std::vector<float> v{marker, 1, 2, marker, marker, 5, 6, marker, 8, marker};
    ASSERT_EQ(TConditionData{marker}.CubSplineInt(v, 3), SignalStatus::Ok);
    EXPECT_EQ(v, (std::vector<float>{marker, 1, 2, 3, 4, 5, 6, 7, 8, marker}));
}

TEST(CubSplineInt, BridgesACurveCloselyInsideTheRun)
{
    std::vector<float> v(40);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = std::sin(0.15f * i) + 2.0f;
    const std::vector<float> truth = v;
    for (std::size_t i : {12u, 13u, 14u, 25u}) v[i] = marker;
    ASSERT_EQ(TConditionData{marker}.CubSplineInt(v, 4), SignalStatus::Ok);
    for (std::size_t i : {12u, 13u, 14u, 25u}) EXPECT_NEAR(v[i], truth[i], 1e-3) << i;
}

TEST(CubSplineInt, RefusesWhatItCannotFill)
{
    const TConditionData condition{marker};
    std::vector<float> threeMissing{1, marker, 3, marker, 5, marker, 7};
    const std::vector<float> original = threeMissing;
    EXPECT_EQ(condition.CubSplineInt(threeMissing, 2), SignalStatus::TooManyMissing);
    EXPECT_EQ(condition.CubSplineInt(threeMissing, -1), SignalStatus::TooManyMissing);
    EXPECT_EQ(threeMissing, original);
    // Two knots make no spline.
    std::vector<float> twoKnots{marker, 1, marker, marker, 4, marker};
    EXPECT_EQ(condition.CubSplineInt(twoKnots, 5), SignalStatus::Singular);
    EXPECT_EQ(twoKnots, (std::vector<float>{marker, 1, marker, marker, 4, marker}));
    std::vector<float> none(6, marker);
    EXPECT_EQ(condition.CubSplineInt(none, 5), SignalStatus::NoValidSamples);
    EXPECT_EQ(condition.CubSplineInt({}, 5), SignalStatus::TooFewSamples);
    std::vector<float> complete{1, 2};
    EXPECT_EQ(condition.CubSplineInt(complete, 0), SignalStatus::Ok);
}

TEST(CubSplineInt, AFilledZeroBecomesTheMarker)
{
    // The trial convention: 0 is the missing-sample value, so a spline value of 0 is not a sample.
    std::vector<float> v{-2, -1, marker, 1, 2};
    ASSERT_EQ(TConditionData{marker}.CubSplineInt(v, 1), SignalStatus::Ok);
    EXPECT_EQ(v[2], marker);
}

TEST(CubSplineModify, ReproducesAndShiftsTheCurve)
{
    const TConditionData condition{marker};
    const std::vector<float> v{marker, 3, 1, 4, 1.5f, 9, 2.5f, marker};
    std::vector<float> out(v.size());
    ASSERT_EQ(condition.CubSplineModify(v, 0.0f, out), SignalStatus::Ok);
    // Knot values come back; the missing first sample stays missing, the last is extrapolated.
    EXPECT_EQ(out[0], marker);
    for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(out[i], v[i]) << i;
    EXPECT_NEAR(out[6], v[6], 1e-5);
    EXPECT_NE(out[7], marker);

    const std::vector<float> line{marker, marker, 2, 4, marker, 8, 10, 12};
    ASSERT_EQ(condition.CubSplineModify(line, 0.5f, out), SignalStatus::Ok);
    EXPECT_EQ(out, (std::vector<float>{marker, marker, 3, 5, 7, 9, 11, 13}));
}

TEST(CubSplineModify, ZerosAndTooFewSamples)
{
    const TConditionData condition{marker};
    std::vector<float> out(5);
    // A sample that is 0 comes back as the marker.
    ASSERT_EQ(condition.CubSplineModify(std::vector<float>{-2, -1, 0, 1, 2}, 0.0f, out), SignalStatus::Ok);
    EXPECT_EQ(out, (std::vector<float>{-2, -1, marker, 1, 2}));
    EXPECT_EQ(condition.CubSplineModify(std::vector<float>{1, 2}, 0.0f, out), SignalStatus::TooFewSamples);
    EXPECT_EQ(condition.CubSplineModify(std::vector<float>{1, 2, 3, 4, 5, 6}, 0.0f, out), SignalStatus::BadSize);
    // No spline: a plain copy.
    const std::vector<float> twoKnots{marker, 1, marker, 4, marker};
    ASSERT_EQ(condition.CubSplineModify(twoKnots, 0.5f, out), SignalStatus::Singular);
    EXPECT_EQ(out, twoKnots);
    ASSERT_EQ(condition.CubSplineModify(std::vector<float>(5, marker), 0.5f, out), SignalStatus::NoValidSamples);
    EXPECT_EQ(out, std::vector<float>(5, marker));
}

TEST(CubSplineDif, StoresEachDerivativeAtItsOwnSample)
{
    // v = t^2 sampled at 10 Hz: v' = 2t, v'' = 2.
    constexpr float fs = 10.0f;
    std::vector<float> v(60), second;
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<float>(i * i) / (fs * fs);
    second = v;
    ASSERT_EQ(TConditionData{}.CubSplineDif(v, fs, 1), SignalStatus::Ok);
    ASSERT_EQ(TConditionData{}.CubSplineDif(second, fs, 2), SignalStatus::Ok);
    // Away from the ends, where the spline's end conditions fade.
    for (std::size_t i = 10; i < 50; ++i) {
        EXPECT_NEAR(v[i], 2.0 * i / fs, 1e-3) << i;
        EXPECT_NEAR(second[i], 2.0, 1e-2) << i;
    }
    EXPECT_EQ(v[0], v[1]);
}

TEST(CubSplineDif, RefusesShortCurvesAndBadFrequencies)
{
    std::vector<float> v{1, 2, 3, 4};
    EXPECT_EQ(TConditionData{}.CubSplineDif(std::span(v).first(2), 10.0f, 1), SignalStatus::TooFewSamples);
    EXPECT_EQ(TConditionData{}.CubSplineDif(v, 0.0f, 1), SignalStatus::BadFrequency);
    EXPECT_EQ(TConditionData{}.CubSplineDif(v, INFINITY, 1), SignalStatus::BadFrequency);
    EXPECT_EQ(v, (std::vector<float>{1, 2, 3, 4}));
}
