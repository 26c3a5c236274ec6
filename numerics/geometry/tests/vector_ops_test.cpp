#include "numerics/geometry/vector_ops.h"

#include "rotation_test_support.h"

#include <gtest/gtest.h>

using namespace geometry_testing;

TEST(VectorOps, CrossProductMayOverwriteItsInput)
{
    double a[3] = {1, 2, 3};
    const double b[3] = {-2, 0.5, 4};
    double out[3];
    crossprod(a, b, out);
    EXPECT_DOUBLE_EQ(out[0], 6.5);
    EXPECT_DOUBLE_EQ(out[1], -10);
    EXPECT_DOUBLE_EQ(out[2], 4.5);
    crossprod(a, b, a);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(a[n], out[n]);
    EXPECT_DOUBLE_EQ(dotprod(out, b), 0.0);
}

TEST(VectorOps, NormalizeLeavesANullVectorAlone)
{
    double v[3] = {3, 0, -4};
    normalize(v);
    EXPECT_DOUBLE_EQ(v[0], 0.6);
    EXPECT_DOUBLE_EQ(v[2], -0.8);
    double null[3] = {0, 0, 0};
    normalize(null);
    EXPECT_EQ(null[0], 0.0);
    EXPECT_EQ(null[1], 0.0);
    EXPECT_EQ(null[2], 0.0);
}

TEST(VectorOps, ProductMayOverwriteEitherFactor)
{
    RandomRotations random(21);
    const Eigen::Matrix3d A = random.rotation() * 2.0, B = random.rotation() - A;
    const Eigen::Matrix3d expected = A * B;
    double a[3][3], b[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            a[r][c] = A(r, c);
            b[r][c] = B(r, c);
        }
    double intoA[3][3], intoB[3][3];
    std::copy(&a[0][0], &a[0][0] + 9, &intoA[0][0]);
    std::copy(&b[0][0], &b[0][0] + 9, &intoB[0][0]);
    Molt3(intoA, b, intoA);
    Molt3(a, intoB, intoB);
    EXPECT_LE(maxDifference(matrix(&intoA[0][0]), expected), 1e-14);
    EXPECT_LE(maxDifference(matrix(&intoB[0][0]), expected), 1e-14);
}

TEST(VectorOps, OrthonormalBasisCompletesAUnitVector)
{
    RandomRotations random(22);
    std::vector<Eigen::Vector3d> normals = {axis(0), axis(1), axis(2), -axis(0), -axis(1),
                                            -axis(2)};
    for (int n = 0; n < 20; ++n) normals.push_back(random.vector().normalized());
    for (const Eigen::Vector3d& n : normals) {
        double u[3], v[3];
        MakeOrthonormalBasis(u, v, n.data());
        const Eigen::Vector3d U(u), V(v);
        EXPECT_NEAR(U.norm(), 1.0, 1e-15);
        EXPECT_NEAR(V.norm(), 1.0, 1e-15);
        EXPECT_NEAR(U.dot(n), 0.0, 1e-15);
        EXPECT_LE((U.cross(V) - n).cwiseAbs().maxCoeff(), 1e-15);
    }
    const double null[3] = {0, 0, 0};
    double u[3], v[3];
    MakeOrthonormalBasis(u, v, null);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(u[k], 0.0);
        EXPECT_EQ(v[k], 0.0);
    }
}
