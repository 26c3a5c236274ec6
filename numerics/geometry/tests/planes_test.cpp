#include "numerics/geometry/planes.h"

#include "rotation_test_support.h"

#include <gtest/gtest.h>

using namespace geometry_testing;

TEST(Planes, PlaneThroughThreePoints)
{
    const double p0[3] = {0, 0, 0}, p1[3] = {1, 0, 0}, p2[3] = {0, 1, 0};
    double plane[4];
    findPlane(plane, p0, p1, p2);
    EXPECT_EQ(plane[0], 0.0);
    EXPECT_EQ(plane[1], 0.0);
    EXPECT_EQ(plane[2], 1.0);
    EXPECT_EQ(plane[3], 0.0);

    RandomRotations random(131);
    const Eigen::Vector3d a = random.vector(), b = random.vector(), c = random.vector();
    findPlane(plane, a.data(), b.data(), c.data());
    for (const Eigen::Vector3d& p : {a, b, c})
        EXPECT_NEAR(plane[0] * p.x() + plane[1] * p.y() + plane[2] * p.z() + plane[3], 0.0,
                    1e-15);

    const double onLine[3] = {3, 0, 0};
    findPlane(plane, p0, p1, onLine);
    for (double v : plane) EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(std::signbit(plane[3]));
}

// Points as row vectors: p' = (p, 1) . M lies on the plane and on the line from the centre b
// through p.
TEST(Planes, CentralProjectionOntoAPlane)
{
    const double plane[4] = {0, 0, 1, -2};   // z = 2
    const double centre[4] = {1, 1, 5, 1};  // a point
    double M[4][4];
    projectionMatrix(M, plane, centre);
    const double p[4] = {3, -1, 0, 1};
    double image[4] = {0, 0, 0, 0};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) image[c] += p[r] * M[r][c];
    const Eigen::Vector3d projected(image[0] / image[3], image[1] / image[3], image[2] / image[3]);
    EXPECT_NEAR(projected.z(), 2.0, 1e-15);
    const Eigen::Vector3d fromCentre = projected - Eigen::Vector3d(1, 1, 5);
    const Eigen::Vector3d toPoint = Eigen::Vector3d(3, -1, 0) - Eigen::Vector3d(1, 1, 5);
    EXPECT_LE(fromCentre.cross(toPoint).norm(), 1e-14);
}
