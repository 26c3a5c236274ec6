#include "numerics/geometry/frame_changes.h"

#include "numerics/geometry/quaternion.h"

#include "rotation_test_support.h"

#include <gtest/gtest.h>

using namespace geometry_testing;

namespace {

Eigen::Vector3d localToMain(Eigen::Vector3d p, const double* q)
{
    LocalToMain(p.x(), p.y(), p.z(), q);
    return p;
}

Eigen::Vector3d mainToLocal(Eigen::Vector3d p, const double* q)
{
    MainToLocal(p.x(), p.y(), p.z(), q);
    return p;
}

Eigen::Vector3d localToMain(Eigen::Vector3d p, const double* ang, int)
{
    LocalToMain(p.data(), ang);
    return p;
}

Eigen::Vector3d mainToLocal(Eigen::Vector3d p, const double* ang, int)
{
    MainToLocal(p.data(), ang);
    return p;
}

double distance(const Eigen::Vector3d& a, const Eigen::Vector3d& b)
{
    return (a - b).cwiseAbs().maxCoeff();
}

}  // namespace

TEST(FrameChanges, QuarterTurnAboutZ)
{
    const double q[4] = {std::cos(pi / 4), 0, 0, std::sin(pi / 4)};
    const Eigen::Vector3d x(1, 0, 0);
    EXPECT_LE(distance(localToMain(x, q), {0, 1, 0}), 1e-15);
    EXPECT_LE(distance(mainToLocal(x, q), {0, -1, 0}), 1e-15);
    const double ang[3] = {0, 0, pi / 2};
    EXPECT_LE(distance(localToMain(x, ang, 0), {0, 1, 0}), 1e-15);
    EXPECT_LE(distance(mainToLocal(x, ang, 0), {0, -1, 0}), 1e-15);

    Eigen::Vector3d p = x;
    RepToLocal(p.x(), p.y(), p.z(), q);
    EXPECT_LE(distance(p, localToMain(x, q)), 0.0);
    p = x;
    RepToMain(p.x(), p.y(), p.z(), q);
    EXPECT_LE(distance(p, mainToLocal(x, q)), 0.0);
}

// A rotation moves a point the same way whether it is given as a quaternion, as the angles of
// BuildFromEuler1, or as the angles that ToCardan reports for the quaternion.
TEST(FrameChanges, QuaternionAndAngleFormsAgree)
{
    RandomRotations random(111);
    for (int trial = 0; trial < 100; ++trial) {
        const double ang[3] = {random.uniform(-pi, pi), random.uniform(-pi, pi),
                               random.uniform(-pi, pi)};
        Quaternion rotation;
        rotation.BuildFromEuler1(ang[0], ang[1], ang[2]);
        const double q[4] = {rotation.w, rotation.x, rotation.y, rotation.z};
        const Eigen::Vector3d p = random.vector(5);
        const Eigen::Matrix3d R = sequenceMatrix({0, 1, 2}, ang);

        EXPECT_LE(distance(localToMain(p, q), R * p), 1e-14);
        EXPECT_LE(distance(localToMain(p, ang, 0), R * p), 1e-14);
        EXPECT_LE(distance(mainToLocal(p, q), R.transpose() * p), 1e-14);
        EXPECT_LE(distance(mainToLocal(p, ang, 0), R.transpose() * p), 1e-14);

        double reported[3];
        ASSERT_EQ(rotation.ToCardan(reported), 1);
        EXPECT_LE(distance(localToMain(p, reported, 0), localToMain(p, q)), 1e-13);
        EXPECT_LE(distance(mainToLocal(localToMain(p, q), q), p), 1e-14);
    }
}

TEST(FrameChanges, QuaternionIsNormalisedFirst)
{
    const double scaled[4] = {2 * std::cos(pi / 4), 0, 0, 2 * std::sin(pi / 4)};
    EXPECT_LE(distance(localToMain({1, 0, 0}, scaled), {0, 1, 0}), 1e-15);
    const double zero[4] = {0, 0, 0, 0};
    EXPECT_LE(distance(localToMain({1, 2, 3}, zero), {1, 2, 3}), 0.0);
}
