#include "numerics/geometry/cardan_angles.h"

#include "rotation_test_support.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace geometry_testing;

namespace {

constexpr double tight = 1e-12;

std::string name(Sequence s)
{
    const char* axes = "XYZ";
    return {axes[s.i], axes[s.j], axes[s.k]};
}

bool isEuler(Sequence s)
{
    return s.k == s.i;
}

Eigen::Matrix3d fromAngles(Sequence s, const double* ang)
{
    double R[9];
    EXPECT_EQ(cardantor(ang, s.i, s.j, s.k, R, 3), 1);
    return matrix(R);
}

// Both triples of rtocardan reproduce R within tolerance and lie in their documented ranges.
void expectBothSolutionsReproduce(const Eigen::Matrix3d& R, Sequence s, double tolerance)
{
    const Rows3 r = rows(R);
    double sol1[3], sol2[3];
    ASSERT_EQ(rtocardan(r.data(), 3, s.i, s.j, s.k, sol1, sol2), 1);
    EXPECT_LE(maxDifference(fromAngles(s, sol1), R), tolerance) << name(s);
    EXPECT_LE(maxDifference(fromAngles(s, sol2), R), tolerance) << name(s);
    for (double a : {sol1[0], sol1[2], sol2[0], sol2[2]}) {
        EXPECT_GE(a, -pi) << name(s);
        EXPECT_LE(a, pi) << name(s);
    }
    if (isEuler(s)) {
        EXPECT_GE(sol1[1], 0.0) << name(s);
        EXPECT_LE(sol1[1], pi) << name(s);
    } else {
        EXPECT_LE(std::fabs(sol1[1]), pi / 2) << name(s);
        EXPECT_GE(sol2[1], -pi) << name(s);
        EXPECT_LT(sol2[1], pi) << name(s);
    }
}

}  // namespace

TEST(CardanToMatrix, EverySequenceIsTheProductOfTheElementaryTurns)
{
    RandomRotations random(11);
    for (Sequence s : allSequences)
        for (int trial = 0; trial < 20; ++trial) {
            const double ang[3] = {random.uniform(-pi, pi), random.uniform(-pi, pi),
                                   random.uniform(-pi, pi)};
            EXPECT_LE(maxDifference(fromAngles(s, ang), sequenceMatrix(s, ang)), 1e-15)
                << name(s);
        }
}

TEST(CardanToMatrix, RefusesInvalidSequencesAndLeavesTheMatrixAlone)
{
    const double ang[3] = {0.1, 0.2, 0.3};
    const double nan = std::nan("");
    struct Case {
        int i, j, k, ld;
        double a0;
    };
    for (const Case& c : {Case{0, 0, 1, 3, 0.1}, Case{0, 1, 1, 3, 0.1}, Case{3, 1, 2, 3, 0.1},
                          Case{0, -1, 2, 3, 0.1}, Case{0, 1, 3, 3, 0.1}, Case{0, 1, 2, 2, 0.1},
                          Case{0, 1, 2, 3, nan}, Case{0, 1, 2, 3, INFINITY}}) {
        double R[9];
        std::fill(std::begin(R), std::end(R), 7.0);
        const double angles[3] = {c.a0, ang[1], ang[2]};
        EXPECT_EQ(cardantor(angles, c.i, c.j, c.k, R, c.ld), 0);
        for (double v : R) EXPECT_EQ(v, 7.0);
    }
}

TEST(CardanToMatrix, WritesWithALeadingDimension)
{
    const double ang[3] = {0.3, -0.4, 1.2};
    double R[12];
    std::fill(std::begin(R), std::end(R), 7.0);
    ASSERT_EQ(cardantor(ang, 2, 0, 1, R, 4), 1);
    EXPECT_LE(maxDifference(matrix(R, 4), sequenceMatrix({2, 0, 1}, ang)), 1e-15);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(R[4 * r + 3], 7.0);
}

TEST(MatrixToCardan, BothSolutionsReproduceRandomRotationsInEverySequence)
{
    RandomRotations random(12);
    for (Sequence s : allSequences)
        for (int trial = 0; trial < 200; ++trial)
            expectBothSolutionsReproduce(random.rotation(), s, tight);
}

// Eigen's own decomposition is one of the two solutions, up to whole turns.
TEST(MatrixToCardan, AgreesWithEigenAwayFromTheSingularities)
{
    RandomRotations random(13);
    for (Sequence s : allSequences)
        for (int trial = 0; trial < 100; ++trial) {
            const Eigen::Matrix3d R = random.rotation();
            const Eigen::Vector3d reference = R.eulerAngles(s.i, s.j, s.k);
            const Rows3 r = rows(R);
            double sol1[3], sol2[3];
            ASSERT_EQ(rtocardan(r.data(), 3, s.i, s.j, s.k, sol1, sol2), 1);
            auto matches = [&reference](const double* sol) {
                for (int n = 0; n < 3; ++n)
                    if (angleDifference(sol[n], reference[n]) > 1e-9) return false;
                return true;
            };
            EXPECT_TRUE(matches(sol1) || matches(sol2)) << name(s);
        }
}

// At gimbal lock only the sum or difference of the outer angles is defined; the triples must
// still reproduce the matrix, from exact configurations and from ones with rounding error.
TEST(MatrixToCardan, ReproducesSingularConfigurations)
{
    RandomRotations random(14);
    for (Sequence s : allSequences) {
        const double middles[] = {isEuler(s) ? 0.0 : pi / 2, isEuler(s) ? pi : -pi / 2};
        for (double middle : middles)
            for (double nearness : {0.0, 1e-15, 1e-12, 1e-9, 1e-6}) {
                const double ang[3] = {random.uniform(-pi, pi), middle + nearness,
                                       random.uniform(-pi, pi)};
                expectBothSolutionsReproduce(sequenceMatrix(s, ang), s, tight);
            }
    }
}

TEST(MatrixToCardan, ExactGimbalLockPutsTheWholeTurnInTheThirdAngle)
{
    const double ang[3] = {0.7, pi / 2, 0.2};
    double R[9], sol1[3], sol2[3];
    ASSERT_EQ(cardantor(ang, 0, 1, 2, R, 3), 1);
    ASSERT_EQ(rtocardan(R, 3, 0, 1, 2, sol1, sol2), 1);
    EXPECT_EQ(sol1[0], 0.0);
    EXPECT_NEAR(sol1[1], pi / 2, 1e-15);
    EXPECT_NEAR(sol1[2], 0.9, 1e-15);  // R_X(a) R_Y(pi/2) R_Z(b) depends on a + b only
}

// Rounding can carry an element just past +-1: asin and acos of it would be NaN.
TEST(MatrixToCardan, ToleratesElementsJustOutsideTheUnitRange)
{
    for (Sequence s : allSequences) {
        const double ang[3] = {0.4, isEuler(s) ? 0.0 : pi / 2, -1.1};
        double R[9];
        ASSERT_EQ(cardantor(ang, s.i, s.j, s.k, R, 3), 1);
        for (double& v : R)
            if (std::fabs(v) > 0.999) v = std::copysign(1.0 + 4 * DBL_EPSILON, v);
        double sol1[3], sol2[3];
        ASSERT_EQ(rtocardan(R, 3, s.i, s.j, s.k, sol1, sol2), 1);
        for (int n = 0; n < 3; ++n) {
            EXPECT_TRUE(std::isfinite(sol1[n]) && std::isfinite(sol2[n])) << name(s);
        }
        EXPECT_LE(maxDifference(fromAngles(s, sol1), matrix(R)), 1e-14) << name(s);
    }
}

TEST(MatrixToCardan, ReproducesAMatrixThatDriftedThroughManyProducts)
{
    RandomRotations random(15);
    Eigen::Matrix3d R = Eigen::Matrix3d::Identity();
    for (int n = 0; n < 10000; ++n) R = R * random.rotation();
    ASSERT_GT((R.transpose() * R - Eigen::Matrix3d::Identity()).cwiseAbs().maxCoeff(), 1e-15);
    for (Sequence s : allSequences) expectBothSolutionsReproduce(R, s, 1e-11);
}

TEST(MatrixToCardan, IdentityAndQuarterTurnAboutZ)
{
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double sol1[3], sol2[3];
    ASSERT_EQ(rtocardan(identity, 3, 0, 1, 2, sol1, sol2), 1);
    EXPECT_EQ(sol1[0], 0.0);
    EXPECT_EQ(sol1[1], 0.0);
    EXPECT_EQ(sol1[2], 0.0);
    EXPECT_DOUBLE_EQ(sol2[0], pi);
    EXPECT_DOUBLE_EQ(sol2[1], -pi);
    EXPECT_DOUBLE_EQ(sol2[2], pi);

    const double quarterZ[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    ASSERT_EQ(rtocardan(quarterZ, 3, 0, 1, 2, sol1, sol2), 1);
    EXPECT_EQ(sol1[0], 0.0);
    EXPECT_EQ(sol1[1], 0.0);
    EXPECT_DOUBLE_EQ(sol1[2], pi / 2);
}

TEST(MatrixToCardan, RefusesInvalidSequencesAndNonFiniteMatrices)
{
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double sol1[3] = {7, 7, 7}, sol2[3] = {7, 7, 7};
    EXPECT_EQ(rtocardan(identity, 3, 1, 1, 2, sol1, sol2), 0);
    EXPECT_EQ(rtocardan(identity, 3, 0, 2, 2, sol1, sol2), 0);
    EXPECT_EQ(rtocardan(identity, 2, 0, 1, 2, sol1, sol2), 0);
    double broken[9] = {1, 0, 0, 0, std::nan(""), 0, 0, 0, 1};
    EXPECT_EQ(rtocardan(broken, 3, 0, 1, 2, sol1, sol2), 0);
    broken[4] = INFINITY;
    EXPECT_EQ(rtocardan(broken, 3, 0, 1, 0, sol1, sol2), 0);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(sol1[n], 7.0);
        EXPECT_EQ(sol2[n], 7.0);
    }
}

TEST(RotateCardan, TurnsAboutTheMobileAxes)
{
    RandomRotations random(16);
    for (int trial = 0; trial < 50; ++trial) {
        double ang[3] = {random.uniform(-pi, pi), random.uniform(-1.5, 1.5),
                         random.uniform(-pi, pi)};
        const double turn[3] = {random.uniform(-1, 1), random.uniform(-1, 1),
                                random.uniform(-1, 1)};
        const Eigen::Matrix3d expected =
            sequenceMatrix({0, 1, 2}, ang) * sequenceMatrix({0, 1, 2}, turn);
        ASSERT_EQ(RotateCardan(ang, turn[0], turn[1], turn[2]), 1);
        EXPECT_LE(maxDifference(sequenceMatrix({0, 1, 2}, ang), expected), tight);
    }
    double ang[3] = {0.1, 0.2, 0.3};
    EXPECT_EQ(RotateCardan(ang, std::nan(""), 0, 0), 0);
    EXPECT_EQ(ang[0], 0.1);
}
