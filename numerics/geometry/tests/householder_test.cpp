#include "numerics/geometry/householder.h"

#include "lapack_reference.h"
#include "rotation_test_support.h"

#include <gtest/gtest.h>

using namespace geometry_testing;

namespace {

// The row pointers that house takes, over a copy of the matrix.
struct RowPointers {
    explicit RowPointers(const Eigen::MatrixXd& A)
        : values(A), pointers(static_cast<std::size_t>(A.rows()))
    {
        for (int r = 0; r < A.rows(); ++r) pointers[r] = values.row(r).data();
    }
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor> values;
    std::vector<double*> pointers;
};

Eigen::MatrixXd randomMatrix(RandomRotations& random, int rows, int columns)
{
    Eigen::MatrixXd m(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) m(r, c) = random.uniform(-1, 1);
    return m;
}

int houseOf(const Eigen::MatrixXd& A, Eigen::VectorXd& b)
{
    RowPointers rows(A);
    return house(static_cast<int>(A.rows()), static_cast<int>(A.cols()), rows.pointers.data(),
                 b.data());
}

}  // namespace

TEST(Householder, AgreesWithLapackOnOverdeterminedSystems)
{
    RandomRotations random(61);
    struct Size {
        int m, n;
    };
    for (const Size& size : {Size{1, 1}, Size{5, 5}, Size{10, 3}, Size{100, 20}, Size{300, 50}}) {
        const Eigen::MatrixXd A = randomMatrix(random, size.m, size.n);
        const Eigen::VectorXd b = randomMatrix(random, size.m, 1) * 5.0;
        Eigen::VectorXd x = b;
        ASSERT_EQ(houseOf(A, x), 0);
        const Eigen::VectorXd expected = lapackLeastSquares(A, b);
        EXPECT_LE((x.head(size.n) - expected).cwiseAbs().maxCoeff(),
                  1e-12 * expected.cwiseAbs().maxCoeff())
            << size.m << 'x' << size.n;
    }
}

TEST(Householder, ExactFitOfAConsistentSystem)
{
    // y = 2 + 3 t at t = 0..3.
    const Eigen::MatrixXd A{{1, 0}, {1, 1}, {1, 2}, {1, 3}};
    Eigen::VectorXd b{{2, 5, 8, 11}};
    ASSERT_EQ(houseOf(A, b), 0);
    EXPECT_NEAR(b[0], 2.0, 1e-14);
    EXPECT_NEAR(b[1], 3.0, 1e-14);
}

TEST(Householder, TooFewEquationsLeaveTheInputAlone)
{
    double row0[3] = {1, 2, 3}, row1[3] = {4, 5, 6};
    double* a[2] = {row0, row1};
    double b[2] = {1, 2};
    EXPECT_EQ(house(2, 3, a, b), 1);
    EXPECT_EQ(row0[0], 1.0);
    EXPECT_EQ(row1[2], 6.0);
    EXPECT_EQ(b[0], 1.0);
    EXPECT_EQ(house(0, 0, a, b), 1);
}

TEST(Householder, ZeroColumnBelowTheDiagonal)
{
    const Eigen::MatrixXd A{{1, 0}, {0, 0}, {0, 0}};
    Eigen::VectorXd b{{1, 2, 3}};
    EXPECT_EQ(houseOf(A, b), 2);
}

// Dependent columns, anywhere, including the last one: rounding leaves a tiny diagonal term that
// must not be divided by (or, when it cancels exactly, a zero column).
TEST(Householder, DependentColumnsAreNumericallySingular)
{
    RandomRotations random(62);
    for (int n : {2, 3, 6, 15})
        for (int dependent = 1; dependent < n; ++dependent) {
            Eigen::MatrixXd A = randomMatrix(random, 3 * n, n);
            A.col(dependent) = A.leftCols(dependent) * randomMatrix(random, dependent, 1);
            Eigen::VectorXd b = randomMatrix(random, 3 * n, 1);
            const int result = houseOf(A, b);
            EXPECT_TRUE(result == 2 || result == 3) << n << ' ' << dependent << ": " << result;
        }
    for (int trial = 0; trial < 50; ++trial) {
        const Eigen::MatrixXd A = randomMatrix(random, 40, 5) * randomMatrix(random, 5, 10);
        Eigen::VectorXd b = randomMatrix(random, 40, 1);
        EXPECT_EQ(houseOf(A, b), 3) << trial;
    }
}

TEST(Householder, NonFiniteInputIsNumericallySingular)
{
    const Eigen::MatrixXd A{{1, 0}, {0, std::nan("")}, {1, 1}};
    Eigen::VectorXd b{{1, 2, 3}};
    EXPECT_EQ(houseOf(A, b), 3);
    const Eigen::MatrixXd B{{1, 0}, {0, 1}, {1, 1}};
    Eigen::VectorXd c{{1, INFINITY, 3}};
    EXPECT_EQ(houseOf(B, c), 3);
}
