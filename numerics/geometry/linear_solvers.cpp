#include "numerics/geometry/linear_solvers.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

// Pivots below this fraction of the first (largest) one, per row, are rounding noise.
constexpr double pivotToleranceFactor = 5 * DBL_EPSILON;

struct Block {
    double* a;
    int ld;
    double* row(int r) const { return a + static_cast<std::ptrdiff_t>(r) * ld; }
    double& operator()(int r, int c) const { return row(r)[c]; }
};

bool allFinite(Block A, int m, int columns)
{
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < columns; ++c)
            if (!std::isfinite(A(r, c))) return false;
    return true;
}

void swapColumns(Block A, int m, int c1, int c2, int* perm)
{
    if (c1 == c2) return;
    for (int r = 0; r < m; ++r) std::swap(A(r, c1), A(r, c2));
    std::swap(perm[c1], perm[c2]);
}

// A list of distinct coefficient columns ended by -1 (null for none).
bool isValidFixedList(const int* fixed, int n)
{
    if (!fixed) return true;
    std::vector<bool> listed(static_cast<std::size_t>(n), false);
    for (int entry = 0; fixed[entry] != -1; ++entry) {
        const int column = fixed[entry];
        if (column < 0 || column >= n || listed[column]) return false;
        listed[column] = true;
    }
    return true;
}

// Moves the listed columns (indices of the original order) to the end of the coefficient block
// and returns the end of the block still free for pivots.
int moveFixedColumns(Block A, int m, int n, const int* fixed, int* perm)
{
    int freeEnd = n;
    if (!fixed) return freeEnd;
    for (int entry = 0; fixed[entry] != -1; ++entry) {
        int position = 0;
        while (perm[position] != fixed[entry]) ++position;
        swapColumns(A, m, position, freeEnd - 1, perm);
        --freeEnd;
    }
    return freeEnd;
}

}  // namespace

int linear(double* a, int rows, int ld, int m, int n, int nrhs, int* perm, int* rank,
           double* pivot, const int* fixed)
{
    *rank = 0;
    *pivot = 0.0;
    if (m < 0 || n < 0 || nrhs < 0 || rows < m || ld < n + nrhs) return 0;
    const int total = n + nrhs;
    const Block A{a, ld};
    for (int c = 0; c < n; ++c) perm[c] = c;
    if (!allFinite(A, m, total) || !isValidFixedList(fixed, n)) return 0;
    const int freeEnd = moveFixedColumns(A, m, n, fixed, perm);

    double limit = 0.0;
    const int steps = m < freeEnd ? m : freeEnd;
    for (int k = 0; k < steps; ++k) {
        int pivotRow = k, pivotColumn = k;
        double largest = 0.0;
        for (int r = k; r < m; ++r) {
            const double* row = A.row(r);
            for (int c = k; c < freeEnd; ++c)
                if (std::fabs(row[c]) > largest) {
                    largest = std::fabs(row[c]);
                    pivotRow = r;
                    pivotColumn = c;
                }
        }
        *pivot = largest;
        if (k == 0) limit = m * pivotToleranceFactor * largest;
        if (largest == 0.0 || largest < limit) return 1;

        *rank = k + 1;
        if (pivotRow != k)
            for (int c = 0; c < total; ++c) std::swap(A(k, c), A(pivotRow, c));
        swapColumns(A, m, k, pivotColumn, perm);

        double* pivotRowValues = A.row(k);
        const double pivotValue = pivotRowValues[k];
        for (int r = 0; r < m; ++r) {
            if (r == k) continue;
            double* row = A.row(r);
            const double factor = row[k] / pivotValue;
            if (factor == 0.0) continue;
            for (int c = k + 1; c < total; ++c) row[c] -= pivotRowValues[c] * factor;
            row[k] = 0.0;
        }
        for (int c = k + 1; c < total; ++c) pivotRowValues[c] /= pivotValue;
        pivotRowValues[k] = 1.0;
    }
    return 1;
}

int solve(const double* A, const double* b, double* x, int n)
{
    if (n < 1) return 0;
    const std::size_t size = static_cast<std::size_t>(n);
    const std::size_t width = size + 1;
    std::vector<double> work(size * width);
    for (std::size_t r = 0; r < size; ++r) {
        for (std::size_t c = 0; c < size; ++c) work[r * width + c] = A[r * size + c];
        work[r * width + size] = b[r];
    }
    std::vector<int> perm(size);
    int rank = 0;
    double pivot = 0.0;
    linear(work.data(), n, n + 1, n, n, 1, perm.data(), &rank, &pivot, nullptr);
    if (rank < n) return rank;
    for (std::size_t r = 0; r < size; ++r) x[perm[r]] = work[r * width + size];
    return rank;
}

int minvers(const double* A, double* Ainv, int n)
{
    if (n < 1) return 0;
    const std::size_t size = static_cast<std::size_t>(n);
    const std::size_t width = 2 * size;
    std::vector<double> work(size * width, 0.0);
    for (std::size_t r = 0; r < size; ++r) {
        for (std::size_t c = 0; c < size; ++c) work[r * width + c] = A[r * size + c];
        work[r * width + size + r] = 1.0;
    }
    std::vector<int> perm(size);
    int rank = 0;
    double pivot = 0.0;
    linear(work.data(), n, 2 * n, n, n, n, perm.data(), &rank, &pivot, nullptr);
    if (rank < n) return rank;
    for (std::size_t r = 0; r < size; ++r)
        for (std::size_t c = 0; c < size; ++c)
            Ainv[perm[r] * size + c] = work[r * width + size + c];
    return rank;
}
