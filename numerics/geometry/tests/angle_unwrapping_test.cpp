#include "numerics/geometry/angle_unwrapping.h"

#include "numerics/geometry/cardan_angles.h"

#include "rotation_test_support.h"

#include <gtest/gtest.h>

#include <vector>

using namespace geometry_testing;

namespace {

double wrapped(double angle)
{
    return std::atan2(std::sin(angle), std::cos(angle));
}

}  // namespace

TEST(AngleUnwrapping, FirstTripleOfASeriesIsUnchanged)
{
    InitCardan(1.57, pi);
    double ang[3] = {3.0, -2.0, 0.5};
    CheckCardan(ang);
    EXPECT_EQ(ang[0], 3.0);
    EXPECT_EQ(ang[1], -2.0);
    EXPECT_EQ(ang[2], 0.5);
}

// 3.0 then -3.0 is a wrap of a full turn: the angle went on to 3.28, not back by 6 radians, and
// the correction is 2 pi (it was once 3 pi, from dividing the jump by the threshold).
TEST(AngleUnwrapping, AWrapAddsAFullTurn)
{
    InitCardan(1.57, pi);
    double first[3] = {3.0, -3.0, 0.0};
    CheckCardan(first);
    double second[3] = {-3.0, 3.0, 0.0};
    CheckCardan(second);
    EXPECT_DOUBLE_EQ(second[0], -3.0 + 2 * pi);
    EXPECT_DOUBLE_EQ(second[1], 3.0 - 2 * pi);
    EXPECT_EQ(second[2], 0.0);
    double third[3] = {-2.9, 2.9, 0.0};
    CheckCardan(third);
    EXPECT_DOUBLE_EQ(third[0], -2.9 + 2 * pi);
    EXPECT_DOUBLE_EQ(third[1], 2.9 - 2 * pi);
}

// Three angles that turn many times each way, sampled finely enough to follow them.
TEST(AngleUnwrapping, LongSeriesCrossingHalfTurnsManyTimesStaysContinuous)
{
    struct Settings {
        double threshold, step;
    };
    for (const Settings& settings : {Settings{1.57, pi}, Settings{pi, 2 * pi}}) {
        InitCardan(settings.threshold, settings.step);
        const int frames = 20000;
        for (int n = 0; n < frames; ++n) {
            const double t = n / 100.0;
            const double truth[3] = {0.9 * t, -0.6 * t + 2.5 * std::sin(0.7 * t),
                                     6.0 * std::sin(0.05 * t)};
            double ang[3] = {wrapped(truth[0]), wrapped(truth[1]), wrapped(truth[2])};
            CheckCardan(ang);
            for (int k = 0; k < 3; ++k) ASSERT_NEAR(ang[k], truth[k], 1e-9) << n << ' ' << k;
        }
    }
}

// Joint angles of a segment that keeps turning about X while it wobbles about Y and Z: the
// unwrapped first solution follows the angles the rotations were made from.
TEST(AngleUnwrapping, UnwrapsJointAnglesOfAContinuouslyTurningSegment)
{
    InitCardan(1.57, pi);
    for (int n = 0; n < 5000; ++n) {
        const double t = n / 50.0;
        const double truth[3] = {1.3 * t, 0.4 * std::sin(t), -0.8 * t};
        double R[9], ang[3], other[3];
        ASSERT_EQ(cardantor(truth, 0, 1, 2, R, 3), 1);
        ASSERT_EQ(rtocardan(R, 3, 0, 1, 2, ang, other), 1);
        CheckCardan(ang);
        for (int k = 0; k < 3; ++k) ASSERT_NEAR(ang[k], truth[k], 1e-9) << n << ' ' << k;
    }
}

TEST(AngleUnwrapping, InitStartsANewSeries)
{
    InitCardan(1.57, pi);
    double a[3] = {3.0, 0.0, 0.0};
    CheckCardan(a);
    double b[3] = {-3.0, 0.0, 0.0};
    CheckCardan(b);
    InitCardan(1.57, pi);
    double c[3] = {-3.0, 0.0, 0.0};
    CheckCardan(c);
    EXPECT_EQ(c[0], -3.0);
}

TEST(AngleUnwrapping, AStepThatIsNotPositiveTurnsUnwrappingOff)
{
    for (double step : {0.0, -pi, std::nan(""), double(INFINITY)}) {
        InitCardan(1.57, step);
        double a[3] = {3.0, 3.0, 3.0};
        CheckCardan(a);
        double b[3] = {-3.0, -3.0, -3.0};
        CheckCardan(b);
        EXPECT_EQ(b[0], -3.0) << step;
    }
}
