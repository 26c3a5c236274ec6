#include "numerics/geometry/joint_angles.h"

#include "numerics/geometry/cardan_angles.h"

#include "rotation_test_support.h"

#include <gtest/gtest.h>

using namespace geometry_testing;

namespace {

// Three markers of a segment whose frame (Z along p1 - p0, X toward p2) is the rotation R placed
// at origin.
struct Markers {
    Eigen::Vector3d p0, p1, p2;
};

Markers markersOf(const Eigen::Matrix3d& R, const Eigen::Vector3d& origin)
{
    return {origin, origin + R * Eigen::Vector3d(0, 0, 0.4),
            origin + R * Eigen::Vector3d(0.1, 0, 0.2)};
}

}  // namespace

TEST(JointAngles, AnglesOfVectors)
{
    const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    double ang[3] = {7, 7, 7};
    ASSERT_EQ(GetCardanVector(x, y, ang), 1);
    EXPECT_EQ(ang[0], 0.0);
    EXPECT_EQ(ang[1], 0.0);
    EXPECT_EQ(ang[2], 0.0);

    const double truth[3] = {0.3, -0.5, 1.1};
    const Eigen::Matrix3d R = sequenceMatrix({0, 1, 2}, truth);
    const Eigen::Vector3d d1 = R.col(0) * 3.0, d2 = R.col(0) + R.col(1) * 0.2;
    ASSERT_EQ(GetCardanVector(d1.data(), d2.data(), ang), 1);
    for (int n = 0; n < 3; ++n) EXPECT_NEAR(ang[n], truth[n], 1e-14);
}

TEST(JointAngles, AnglesOfThreeMarkersChooseTheSolution)
{
    const double truth[3] = {-0.7, 0.2, 2.5};
    const Eigen::Matrix3d R = sequenceMatrix({0, 1, 2}, truth);
    const Eigen::Vector3d p0(1, 2, 3);
    const Eigen::Vector3d p1 = p0 + R.col(1) * 0.5, p2 = p0 + R.col(1) * 0.1 + R.col(2) * 0.3;
    double ang[3];
    ASSERT_EQ(GetCardan(p0.data(), p1.data(), p2.data(), ang, 1, 2, 0), 1);
    for (int n = 0; n < 3; ++n) EXPECT_NEAR(ang[n], truth[n], 1e-13);
    ASSERT_EQ(GetCardan(p0.data(), p1.data(), p2.data(), ang, 1, 2, 1), 1);
    EXPECT_NEAR(ang[1], pi - truth[1], 1e-13);
    EXPECT_LE(maxDifference(sequenceMatrix({0, 1, 2}, ang), R), 1e-13);
}

TEST(JointAngles, EveryOrderCodeSelectsItsSequence)
{
    const CardanOrder orders[] = {CardanXYZ, CardanYZX, CardanZXY, CardanZYX,
                                  CardanYXZ, CardanXZY, EulerXYX,  EulerXZX,
                                  EulerYXY,  EulerYZY,  EulerZXZ,  EulerZYZ};
    RandomRotations random(41);
    const Eigen::Matrix3d R = random.rotation();
    const Markers m = markersOf(R, random.vector());
    for (int index = 0; index < 12; ++index) {
        const Sequence s = allSequences[index];
        double ang[3];
        ASSERT_EQ(GetCardanOrder(m.p0.data(), m.p1.data(), m.p2.data(), ang, 0, orders[index]),
                  1);
        EXPECT_LE(maxDifference(sequenceMatrix(s, ang), R), 1e-13) << index;
        ASSERT_EQ(GetCardanOrder(m.p0.data(), m.p1.data(), m.p2.data(), ang, 1, orders[index]),
                  1);
        EXPECT_LE(maxDifference(sequenceMatrix(s, ang), R), 1e-13) << index;
    }
    for (int unknown : {-1, 12, 1000}) {
        double ang[3];
        ASSERT_EQ(GetCardanOrder(m.p0.data(), m.p1.data(), m.p2.data(), ang, 0, unknown), 1);
        EXPECT_LE(maxDifference(sequenceMatrix({0, 1, 2}, ang), R), 1e-13) << unknown;
    }
}

TEST(JointAngles, DegenerateMarkersGiveZeroAngles)
{
    const double p0[3] = {1, 1, 1}, p1[3] = {2, 2, 2}, onLine[3] = {3, 3, 3};
    const double p2[3] = {0, 1, 0};
    double ang[3] = {7, 7, 7};
    EXPECT_EQ(GetCardanOrder(p0, p1, onLine, ang, 0, CardanZYX), 0);
    EXPECT_EQ(ang[0], 0.0);
    EXPECT_EQ(ang[1], 0.0);
    EXPECT_EQ(ang[2], 0.0);
    std::fill(std::begin(ang), std::end(ang), 7.0);
    EXPECT_EQ(GetCardan(p0, p0, p2, ang, 0, 1, 0), 0);
    EXPECT_EQ(ang[0], 0.0);
    std::fill(std::begin(ang), std::end(ang), 7.0);
    EXPECT_EQ(GetCardan(p0, p1, p2, ang, 1, 1, 0), 0);
    EXPECT_EQ(ang[2], 0.0);
    const double null[3] = {0, 0, 0};
    EXPECT_EQ(GetCardanVector(null, p2, ang), 0);
}
