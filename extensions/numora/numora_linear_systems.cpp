// Solve and SolveH: dense square systems and least-squares systems given as lists of columns.
#include <vector>

#include "extensions/numora/numora_arguments.h"
#include "extensions/numora/numora_functions.h"
#include "numerics/geometry/householder.h"
#include "numerics/geometry/linear_solvers.h"

namespace movalt::numora {

namespace {

// The FVector column c of a matrix Array (IsMatrix holds).
std::span<const double> columnOf(const CArray& A, int32_t c)
{
    return valuesOf(*static_cast<const CFVector*>(A.at(c)));
}

// The least-squares solution of the n equations in m unknowns whose columns are A's FVectors;
// empty when the shapes do not fit or the system is rank-deficient.
std::vector<double> leastSquares(const CArray& A, std::span<const double> b)
{
    if (!A.IsMatrix() || A.count() < 1) return {};
    const int32_t m = A.count();
    const auto n = static_cast<int32_t>(columnOf(A, 0).size());
    if (n < m || static_cast<int32_t>(b.size()) != n) return {};
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(m)));
    for (int32_t c = 0; c < m; ++c) {
        const std::span<const double> column = columnOf(A, c);
        if (static_cast<int32_t>(column.size()) != n) return {};
        for (int32_t r = 0; r < n; ++r) rows[r][c] = column[r];
    }
    std::vector<double*> rowPointers;
    for (auto& row : rows) rowPointers.push_back(row.data());
    std::vector<double> solution(b.begin(), b.end());
    if (house(n, m, rowPointers.data(), solution.data()) != 0) return {};
    solution.resize(static_cast<std::size_t>(m));
    return solution;
}

// The solution of the square system whose n columns are A's FVectors; empty when b does not hold
// n values or the system is singular.
std::vector<double> squareSolution(const CArray& A, std::span<const double> b)
{
    const int32_t n = A.count();
    if (n < 1 || static_cast<int32_t>(b.size()) != n) return {};
    std::vector<double> a(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int32_t c = 0; c < n; ++c) {
        const std::span<const double> column = columnOf(A, c);
        for (int32_t r = 0; r < n; ++r) a[static_cast<std::size_t>(r) * n + c] = column[r];
    }
    std::vector<double> x(static_cast<std::size_t>(n));
    if (solve(a.data(), b.data(), x.data(), n) != n) return {};
    return x;
}

template <class Solver>
int solved(XUserFunction* node, Solver solver)
{
    const CArray* A = arrayArgument(node, 0);
    if (!A) return 1;
    const CFVector* b = vectorArgument(node, 1);
    if (!b) return 1;
    // Solved before the result is touched: b may be this node's own kept result.
    const std::vector<double> x = solver(*A, valuesOf(*b));
    CFVector& result = vectorResult(node);
    if (x.empty())
        result.clear();
    else
        storeValues(result, x);
    return 0;
}

}  // namespace

int Solve(XUserFunction* node)
{
    return solved(node, [](const CArray& A, std::span<const double> b) {
        return A.IsSquareMatrix() ? squareSolution(A, b) : leastSquares(A, b);
    });
}

int SolveH(XUserFunction* node)
{
    return solved(node, leastSquares);
}

}  // namespace movalt::numora
