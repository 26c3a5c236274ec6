#include "numerics/geometry/vector3d.h"

#include "rotation_test_support.h"

#include <gtest/gtest.h>

using namespace geometry_testing;

TEST(Vector3D, Arithmetic)
{
    const Vector3D a(1, 2, 3), b(-2, 0.5, 4);
    EXPECT_DOUBLE_EQ(a * b, 11.0);
    const Vector3D cross = a ^ b;
    EXPECT_TRUE((cross == Vector3D(6.5, -10, 4.5)));
    EXPECT_TRUE(((Vector3D(1, 0, 0) ^ Vector3D(0, 1, 0)) == Vector3D(0, 0, 1)));
    EXPECT_TRUE((a + b == Vector3D(-1, 2.5, 7)));
    EXPECT_TRUE((a - b == Vector3D(3, 1.5, -1)));
    EXPECT_TRUE((a * 2 == Vector3D(2, 4, 6)));
    EXPECT_TRUE((a / 2 == Vector3D(0.5, 1, 1.5)));
    EXPECT_TRUE((-a == Vector3D(-1, -2, -3)));
    Vector3D c = a;
    c += b;
    c -= a;
    c *= 4;
    c /= 2;
    EXPECT_TRUE((c == b * 2));
    EXPECT_DOUBLE_EQ(~Vector3D(3, 0, 4), 5.0);
    EXPECT_DOUBLE_EQ(Vector3D(3, 0, 4).SquareNorm(), 25.0);
    EXPECT_TRUE(((!Vector3D(3, 0, 4)) == Vector3D(0.6, 0, 0.8)));
    const Vector3D unitOfNull = !Vector3D();
    EXPECT_EQ(unitOfNull.x, 0.0);
    EXPECT_EQ(unitOfNull.y, 0.0);
    EXPECT_EQ(unitOfNull.z, 0.0);
}

TEST(Vector3D, StorageAndAccess)
{
    const double values[3] = {4, 5, 6};
    Vector3D v(values);
    EXPECT_EQ(v.GetCoord()[1], 5.0);
    v[2] = 9;
    double out[3];
    v.GetCoord(out);
    EXPECT_EQ(out[2], 9.0);
    v.SetCoord(1, 2, 3);
    EXPECT_EQ(v[0], 1.0);
    v.SetCoord(values);
    EXPECT_EQ(v.z, 6.0);
}

TEST(Vector3D, EqualityUsesTheZeroTolerance)
{
    EXPECT_TRUE((Vector3D(1, 2, 3) == Vector3D(1 + 5e-9, 2, 3)));
    EXPECT_TRUE((Vector3D(1, 2, 3) != Vector3D(1 + 5e-8, 2, 3)));
    ScopedZeroTolerance wider(1e-6);
    EXPECT_TRUE((Vector3D(1, 2, 3) == Vector3D(1 + 5e-8, 2, 3)));
}

TEST(Vector3D, AngleIsDefinedForNullAndParallelVectors)
{
    EXPECT_EQ(Vector3D(1, 0, 0).Angle(Vector3D()), 0.0);
    EXPECT_DOUBLE_EQ(Vector3D(1, 0, 0).Angle(Vector3D(0, 2, 0)), pi / 2);
    RandomRotations random(71);
    for (int trial = 0; trial < 1000; ++trial) {
        const Eigen::Vector3d e = random.vector(100);
        const Vector3D v(e.data());
        const double k = random.uniform(0.001, 1000);
        const double same = v.Angle(v * k), opposite = v.Angle(v * -k);
        ASSERT_TRUE(std::isfinite(same) && std::isfinite(opposite));
        EXPECT_LE(same, 1e-7);
        EXPECT_GE(opposite, pi - 1e-7);
    }
}

TEST(Vector3D, SphericalCoordinates)
{
    double r, theta, phi;
    Vector3D(0, 0, 2).ToSpherical(r, theta, phi);
    EXPECT_DOUBLE_EQ(r, 2.0);
    EXPECT_DOUBLE_EQ(theta, 0.017);
    EXPECT_EQ(phi, 0.0);
    Vector3D(0, -1, 0).ToSpherical(r, theta, phi);
    EXPECT_DOUBLE_EQ(theta, pi / 2);
    EXPECT_DOUBLE_EQ(phi, -pi / 2);
    Vector3D().ToSpherical(r, theta, phi);
    EXPECT_EQ(r + theta + phi, 0.0);

    const Vector3D v(-1, 2, -0.5);
    v.ToSpherical(r, theta, phi);
    Vector3D back;
    back.FromSpherical(r, theta, phi);
    EXPECT_LE((back - v).Norm(), 1e-15);
}
