#include "numerics/geometry/marker_quaternions.h"

#include "numerics/geometry/quaternion.h"
#include "numerics/geometry/segment_frames.h"

#include "rotation_test_support.h"

#include <gtest/gtest.h>

using namespace geometry_testing;

namespace {

Eigen::Matrix3d rotationOf(const double* q)
{
    return Eigen::Quaterniond(q[0], q[1], q[2], q[3]).toRotationMatrix();
}

}  // namespace

TEST(MarkerQuaternions, QuaternionOfTwoVectors)
{
    const double x[3] = {2, 0, 0}, y[3] = {1, 1, 0};
    double q[4];
    ASSERT_EQ(GetQuaternion(x, y, q), 1);
    EXPECT_DOUBLE_EQ(q[0], 1.0);
    EXPECT_EQ(q[1], 0.0);
    EXPECT_EQ(q[2], 0.0);
    EXPECT_EQ(q[3], 0.0);

    RandomRotations random(121);
    for (int trial = 0; trial < 50; ++trial) {
        const Eigen::Vector3d d1 = random.vector(), d2 = random.vector();
        double R[9];
        ASSERT_EQ(frameV(d1.data(), d2.data(), 0, 1, R, 3), 1);
        ASSERT_EQ(GetQuaternion(d1.data(), d2.data(), q), 1);
        EXPECT_LE(maxDifference(rotationOf(q), matrix(R)), 1e-14);
    }
}

TEST(MarkerQuaternions, QuaternionOfThreeMarkers)
{
    RandomRotations random(122);
    for (int trial = 0; trial < 50; ++trial) {
        const Eigen::Vector3d p0 = random.vector(), p1 = random.vector(), p2 = random.vector();
        const int a = trial % 3, b = (a + 1 + trial % 2) % 3;
        double R[9], q[4];
        ASSERT_EQ(frameP(p0.data(), p1.data(), p2.data(), a, b, R, 3), 1);
        ASSERT_EQ(GetQuaternion(p0.data(), p1.data(), p2.data(), q, a, b), 1);
        EXPECT_LE(maxDifference(rotationOf(q), matrix(R)), 1e-14);
    }
}

TEST(MarkerQuaternions, QuaternionOfTwoMarkersFollowsTheirLine)
{
    RandomRotations random(123);
    for (int trial = 0; trial < 50; ++trial) {
        const Eigen::Vector3d p0 = random.vector(), p1 = random.vector();
        const int a = trial % 3, b = (a + 2) % 3;
        double q[4];
        ASSERT_EQ(GetQuaternion2P(p0.data(), p1.data(), q, a, b), 1);
        const Eigen::Matrix3d R = rotationOf(q);
        EXPECT_LE((R.col(a) - (p1 - p0).normalized()).cwiseAbs().maxCoeff(), 1e-14);
        EXPECT_NEAR(R.determinant(), 1.0, 1e-14);
    }
}

// Coincident points (exactly or within the zero tolerance) and collinear ones have no frame.
TEST(MarkerQuaternions, DegenerateMarkersLeaveTheQuaternionAlone)
{
    const double p0[3] = {1, 2, 3}, nearP0[3] = {1 + 1e-12, 2, 3}, p1[3] = {2, 2, 3};
    const double onLine[3] = {5, 2, 3}, p2[3] = {1, 5, 3};
    double q[4] = {7, 7, 7, 7};
    EXPECT_EQ(GetQuaternion2P(p0, p0, q, 0, 1), 0);
    EXPECT_EQ(GetQuaternion2P(p0, nearP0, q, 0, 1), 0);
    EXPECT_EQ(GetQuaternion2P(p0, p1, q, 1, 1), 0);
    EXPECT_EQ(GetQuaternion(p0, p1, onLine, q, 0, 1), 0);
    EXPECT_EQ(GetQuaternion(p0, nearP0, p2, q, 0, 1), 0);
    const double null[3] = {0, 0, 0};
    EXPECT_EQ(GetQuaternion(null, p2, q), 0);
    for (double v : q) EXPECT_EQ(v, 7.0);
}
