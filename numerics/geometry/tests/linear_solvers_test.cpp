#include "numerics/geometry/linear_solvers.h"

#include "lapack_reference.h"
#include "rotation_test_support.h"

#include <gtest/gtest.h>

using namespace geometry_testing;

namespace {

using RowMajor = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

Eigen::MatrixXd randomMatrix(RandomRotations& random, int rows, int columns)
{
    Eigen::MatrixXd m(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) m(r, c) = random.uniform(-1, 1);
    return m;
}

// Condition number at most 10: two random orthogonal matrices around singular values in [1, 10].
Eigen::MatrixXd wellConditioned(RandomRotations& random, int n)
{
    const Eigen::MatrixXd Q1 = Eigen::HouseholderQR<Eigen::MatrixXd>(randomMatrix(random, n, n))
                                   .householderQ();
    const Eigen::MatrixXd Q2 = Eigen::HouseholderQR<Eigen::MatrixXd>(randomMatrix(random, n, n))
                                   .householderQ();
    Eigen::VectorXd sigma(n);
    for (int k = 0; k < n; ++k) sigma[k] = random.uniform(1, 10);
    return Q1 * sigma.asDiagonal() * Q2;
}

double relativeDifference(const Eigen::MatrixXd& a, const Eigen::MatrixXd& b)
{
    return (a - b).cwiseAbs().maxCoeff() / b.cwiseAbs().maxCoeff();
}

int solveRowMajor(const Eigen::MatrixXd& A, const Eigen::VectorXd& b, Eigen::VectorXd& x)
{
    const RowMajor rows = A;
    return solve(rows.data(), b.data(), x.data(), static_cast<int>(A.rows()));
}

}  // namespace

TEST(Solve, AgreesWithLapackOnWellConditionedSystems)
{
    RandomRotations random(51);
    for (int n : {1, 2, 3, 5, 10, 50, 120})
        for (int trial = 0; trial < 3; ++trial) {
            const Eigen::MatrixXd A = wellConditioned(random, n);
            const Eigen::VectorXd b = randomMatrix(random, n, 1) * 10.0;
            Eigen::VectorXd x(n);
            ASSERT_EQ(solveRowMajor(A, b, x), n);
            EXPECT_LE(relativeDifference(x, lapackSolve(A, b)), 1e-12) << n;
        }
}

TEST(Solve, SmallSystemsWithRowAndColumnExchanges)
{
    const double A[4] = {0, 2, 3, 4};  // a zero in the first pivot position
    const double b[2] = {2, 11};
    double x[2];
    ASSERT_EQ(solve(A, b, x, 2), 2);
    EXPECT_DOUBLE_EQ(x[0], 7.0 / 3.0);
    EXPECT_DOUBLE_EQ(x[1], 1.0);
}

// A singular system is a failure: the rank says so and x keeps what it held.
TEST(Solve, SingularSystemsReportTheirRankAndLeaveXAlone)
{
    const double singular[4] = {1, 2, 2, 4};
    const double b[2] = {1, 2};
    double x[2] = {7, 7};
    EXPECT_EQ(solve(singular, b, x, 2), 1);
    EXPECT_EQ(x[0], 7.0);
    EXPECT_EQ(x[1], 7.0);
    const double regular[4] = {1, 2, 3, 4};
    EXPECT_EQ(solve(regular, b, x, 2), 2);

    const double zero[9] = {};
    const double b3[3] = {1, 2, 3};
    double x3[3] = {7, 7, 7};
    EXPECT_EQ(solve(zero, b3, x3, 3), 0);
    EXPECT_EQ(x3[0], 7.0);
}

// Matrices of rank r built as products of n x r and r x n factors: the rank that elimination
// finds is the numerical rank that LAPACK's singular values give.
TEST(Solve, RankOfNumericallySingularMatricesMatchesLapack)
{
    RandomRotations random(52);
    for (int n : {3, 4, 8, 20, 40})
        for (int r : {1, n / 2, n - 1}) {
            const Eigen::MatrixXd A = randomMatrix(random, n, r) * randomMatrix(random, r, n);
            ASSERT_EQ(lapackRank(A), r);
            const Eigen::VectorXd b = randomMatrix(random, n, 1);
            Eigen::VectorXd x = Eigen::VectorXd::Constant(n, 7.0);
            EXPECT_EQ(solveRowMajor(A, b, x), r) << n << 'x' << r;
            EXPECT_EQ(x, Eigen::VectorXd::Constant(n, 7.0));
        }
}

TEST(Solve, NearlySingularSystemIsRefused)
{
    // The second row differs from twice the first by far less than rounding can tell.
    const double A[4] = {1, 3, 2, 6 + 1e-15};
    const double b[2] = {1, 2};
    double x[2] = {7, 7};
    EXPECT_EQ(solve(A, b, x, 2), 1);
    EXPECT_EQ(x[0], 7.0);
}

TEST(Solve, NonFiniteInputIsRefused)
{
    const double b[2] = {1, 2};
    for (double bad : {std::nan(""), double(INFINITY)}) {
        const double A[4] = {1, bad, 3, 4};
        double x[2] = {7, 7};
        EXPECT_EQ(solve(A, b, x, 2), 0);
        EXPECT_EQ(x[0], 7.0);
        const double A2[4] = {1, 2, 3, 4};
        const double b2[2] = {bad, 1};
        EXPECT_EQ(solve(A2, b2, x, 2), 0);
        EXPECT_EQ(x[1], 7.0);
    }
    double x[1];
    EXPECT_EQ(solve(b, b, x, 0), 0);
}

TEST(Minvers, AgreesWithLapackAndFailsOnSingularMatrices)
{
    RandomRotations random(53);
    for (int n : {1, 2, 4, 30}) {
        const Eigen::MatrixXd A = wellConditioned(random, n);
        const RowMajor rows = A;
        RowMajor inverse(n, n);
        ASSERT_EQ(minvers(rows.data(), inverse.data(), n), n);
        EXPECT_LE(relativeDifference(inverse, lapackInverse(A)), 1e-12) << n;
        EXPECT_LE((Eigen::MatrixXd(inverse) * A - Eigen::MatrixXd::Identity(n, n))
                      .cwiseAbs()
                      .maxCoeff(),
                  1e-13);
    }
    const double singular[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    double inverse[9];
    std::fill(std::begin(inverse), std::end(inverse), 7.0);
    EXPECT_EQ(minvers(singular, inverse, 3), 2);
    for (double v : inverse) EXPECT_EQ(v, 7.0);
}

// Fixed columns are never pivots: the unknowns that remain are solved for any value of the fixed
// one.
TEST(Linear, FixedColumnsStayOutOfTheElimination)
{
    // x0 + 2 x1 + x2 = 4, 3 x0 - x1 + 2 x2 = 1, 2 x0 + x1 - x2 = 5 has the solution (1, 1, 1)
    // when x2 = 1.
    double a[3 * 4] = {1, 2, 1, 4, 3, -1, 2, 1, 2, 1, -1, 5};
    // Drop the third equation so that x2 is free, and fix it.
    int perm[3], rank = 0;
    double pivot = 0.0;
    const int fixed[] = {2, -1};
    ASSERT_EQ(linear(a, 2, 4, 2, 3, 1, perm, &rank, &pivot, fixed), 1);
    EXPECT_EQ(rank, 2);
    EXPECT_EQ(perm[2], 2);
    for (double x2 : {1.0, -3.0}) {
        // Row r: x[perm[r]] + a[r][2] * x2 = a[r][3]
        double x[3];
        x[2] = x2;
        for (int r = 0; r < 2; ++r) x[perm[r]] = a[r * 4 + 3] - a[r * 4 + 2] * x2;
        EXPECT_NEAR(x[0] + 2 * x[1] + x[2], 4.0, 1e-14);
        EXPECT_NEAR(3 * x[0] - x[1] + 2 * x[2], 1.0, 1e-14);
    }
}

TEST(Linear, RefusesSizesThatDoNotFitAndBadFixedLists)
{
    double a[3 * 4] = {1, 2, 1, 4, 3, -1, 2, 1, 2, 1, -1, 5};
    int perm[3], rank = 9;
    double pivot = 0.0;
    EXPECT_EQ(linear(a, 2, 4, 3, 3, 1, perm, &rank, &pivot, nullptr), 0);  // rows < m
    EXPECT_EQ(rank, 0);
    EXPECT_EQ(linear(a, 3, 3, 3, 3, 1, perm, &rank, &pivot, nullptr), 0);  // ld < n + nrhs
    EXPECT_EQ(linear(a, 3, 4, 3, -1, 1, perm, &rank, &pivot, nullptr), 0);
    for (const std::vector<int>& fixed :
         {std::vector<int>{3, -1}, {-2, -1}, {1, 1, -1}, {0, 1, 2, 0, -1}}) {
        const double before = a[0];
        EXPECT_EQ(linear(a, 3, 4, 3, 3, 1, perm, &rank, &pivot, fixed.data()), 0);
        EXPECT_EQ(rank, 0);
        EXPECT_EQ(a[0], before);
    }
}
