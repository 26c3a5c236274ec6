#include "numerics/geometry/segment_frames.h"

#include "rotation_test_support.h"

#include <gtest/gtest.h>

using namespace geometry_testing;

namespace {

Eigen::Vector3d column(const double* R, int c, int ld = 3)
{
    return {R[c], R[ld + c], R[2 * ld + c]};
}

}  // namespace

TEST(SegmentFrames, RefusesBadAxesAndDegenerateVectorsLeavingTheMatrixAlone)
{
    const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, null[3] = {0, 0, 0};
    const double alongX[3] = {-2, 0, 0}, tiny[3] = {1e-9, 0, 0};
    const double nan[3] = {std::nan(""), 0, 0}, inf[3] = {0, INFINITY, 0};
    const double huge[3] = {0, 1e200, 0};
    struct Case {
        const double* d1;
        const double* d2;
        int a, b, ld;
    };
    for (const Case& c : {Case{x, y, 0, 0, 3}, Case{x, y, 3, 1, 3}, Case{x, y, 0, -1, 3},
                          Case{x, y, 0, 1, 2}, Case{null, y, 0, 1, 3}, Case{tiny, y, 0, 1, 3},
                          Case{x, null, 0, 1, 3}, Case{x, alongX, 0, 1, 3}, Case{nan, y, 0, 1, 3},
                          Case{x, nan, 0, 1, 3}, Case{x, inf, 0, 1, 3}, Case{huge, x, 0, 1, 3}}) {
        double R[9];
        std::fill(std::begin(R), std::end(R), 7.0);
        EXPECT_EQ(frameV(c.d1, c.d2, c.a, c.b, R, c.ld), 0);
        for (double v : R) EXPECT_EQ(v, 7.0);
    }
}

TEST(SegmentFrames, AxesOfTheUnitVectors)
{
    const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    double R[9];
    ASSERT_EQ(frameV(x, y, 0, 1, R, 3), 1);
    EXPECT_EQ(matrix(R), Eigen::Matrix3d::Identity());
    ASSERT_EQ(frameV(x, y, 1, 0, R, 3), 1);
    EXPECT_EQ(column(R, 0), Eigen::Vector3d(0, 1, 0));
    EXPECT_EQ(column(R, 1), Eigen::Vector3d(1, 0, 0));
    EXPECT_EQ(column(R, 2), Eigen::Vector3d(0, 0, -1));
}

// For every pair of axes: a right-handed orthonormal frame with axis a along d1 and axis b in the
// plane of d1 and d2, on d2's side.
TEST(SegmentFrames, EveryAxisPairGivesARightHandedFrame)
{
    RandomRotations random(31);
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            if (a == b) continue;
            const int c = 3 - a - b;
            for (int trial = 0; trial < 20; ++trial) {
                const Eigen::Vector3d d1 = random.vector(10), d2 = random.vector(10);
                double R[16];
                std::fill(std::begin(R), std::end(R), 7.0);
                ASSERT_EQ(frameV(d1.data(), d2.data(), a, b, R, 4), 1);
                const Eigen::Matrix3d F = matrix(R, 4);
                EXPECT_LE(maxDifference(F.transpose() * F, Eigen::Matrix3d::Identity()), 1e-14);
                EXPECT_NEAR(F.determinant(), 1.0, 1e-14);
                EXPECT_LE((column(R, a, 4) - d1.normalized()).norm(), 1e-14);
                EXPECT_NEAR(column(R, c, 4).dot(d2), 0.0, 1e-13);
                EXPECT_GT(column(R, b, 4).dot(d2), 0.0);
                for (int r = 0; r < 3; ++r) EXPECT_EQ(R[4 * r + 3], 7.0);
            }
        }
}

TEST(SegmentFrames, FrameOfThreePoints)
{
    const double p0[3] = {1, 1, 1}, p1[3] = {1, 3, 1}, p2[3] = {0, 1, 1};
    double R[9];
    ASSERT_EQ(frameP(p0, p1, p2, 2, 0, R, 3), 1);
    EXPECT_LE((column(R, 2) - Eigen::Vector3d(0, 1, 0)).norm(), 1e-15);
    EXPECT_LE((column(R, 0) - Eigen::Vector3d(-1, 0, 0)).norm(), 1e-15);
    EXPECT_LE((column(R, 1) - Eigen::Vector3d(0, 0, 1)).norm(), 1e-15);

    const double collinear[3] = {1, 5, 1};
    EXPECT_EQ(frameP(p0, p1, collinear, 2, 0, R, 3), 0);
    EXPECT_EQ(frameP(p0, p0, p2, 2, 0, R, 3), 0);
}
