#pragma once

#include <Eigen/Dense>

#include <cfloat>
#include <vector>

// LAPACK, the outside reference of the solver tests, through Eigen matrices (column-major, as
// LAPACK wants them).
extern "C" {
void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b,
            const int* ldb, int* info);
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
void dgetri_(const int* n, double* a, const int* lda, const int* ipiv, double* work,
             const int* lwork, int* info);
void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a,
             const int* lda, double* s, double* u, const int* ldu, double* vt, const int* ldvt,
             double* work, const int* lwork, int* info);
void dgels_(const char* trans, const int* m, const int* n, const int* nrhs, double* a,
            const int* lda, double* b, const int* ldb, double* work, const int* lwork, int* info);
}

namespace geometry_testing {

// x of A x = b by LU with partial pivoting.
inline Eigen::VectorXd lapackSolve(Eigen::MatrixXd A, Eigen::VectorXd b)
{
    const int n = static_cast<int>(A.rows()), one = 1;
    std::vector<int> pivots(n);
    int info = 0;
    dgesv_(&n, &one, A.data(), &n, pivots.data(), b.data(), &n, &info);
    return b;
}

inline Eigen::MatrixXd lapackInverse(Eigen::MatrixXd A)
{
    const int n = static_cast<int>(A.rows());
    std::vector<int> pivots(n);
    int info = 0;
    dgetrf_(&n, &n, A.data(), &n, pivots.data(), &info);
    const int lwork = 64 * n;
    std::vector<double> work(lwork);
    dgetri_(&n, A.data(), &n, pivots.data(), work.data(), &lwork, &info);
    return A;
}

// Singular values above max(m, n) * epsilon * the largest: the usual numerical rank.
inline int lapackRank(Eigen::MatrixXd A)
{
    const int m = static_cast<int>(A.rows()), n = static_cast<int>(A.cols());
    const int count = std::min(m, n), one = 1;
    std::vector<double> s(count);
    const int lwork = 10 * (m + n);
    std::vector<double> work(lwork);
    double unused = 0.0;
    int info = 0;
    dgesvd_("N", "N", &m, &n, A.data(), &m, s.data(), &unused, &one, &unused, &one, work.data(),
            &lwork, &info);
    const double limit = std::max(m, n) * DBL_EPSILON * s[0];
    int rank = 0;
    for (double value : s)
        if (value > limit) ++rank;
    return rank;
}

// Least-squares solution of an overdetermined full-rank system by QR.
inline Eigen::VectorXd lapackLeastSquares(Eigen::MatrixXd A, Eigen::VectorXd b)
{
    const int m = static_cast<int>(A.rows()), n = static_cast<int>(A.cols()), one = 1;
    const int lwork = 64 * (m + n);
    std::vector<double> work(lwork);
    int info = 0;
    dgels_("N", &m, &n, &one, A.data(), &m, b.data(), &m, work.data(), &lwork, &info);
    return b.head(n);
}

}  // namespace geometry_testing
