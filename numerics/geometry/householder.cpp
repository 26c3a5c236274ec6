#include "numerics/geometry/householder.h"

#include "numerics/geometry/zero_tolerance.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace {

bool allFinite(int m, int n, double** a, const double* b)
{
    for (int r = 0; r < m; ++r) {
        if (!std::isfinite(b[r])) return false;
        for (int c = 0; c < n; ++c)
            if (!std::isfinite(a[r][c])) return false;
    }
    return true;
}

double frobeniusNorm(int m, int n, double** a)
{
    double sum = 0.0;
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < n; ++c) sum += a[r][c] * a[r][c];
    return std::sqrt(sum);
}

}  // namespace

int house(int m, int n, double** a, double* b)
{
    if (m < 1 || n < 1 || m < n) return 1;
    if (!allFinite(m, n, a, b)) return 3;

    // Diagonal terms below this are what rounding leaves of a dependent column; regular systems,
    // even badly conditioned ones, stay far above it.
    const double singularLimit = 10.0 * std::max(m, n) * DBL_EPSILON * frobeniusNorm(m, n, a);
    const double tolerance = movalt::numerics::zeroTolerance();
    // The diagonal of the triangular factor; column i below it holds the Householder vector.
    std::vector<double> diagonal(n);

    for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        for (int r = i; r < m; ++r) sum += a[r][i] * a[r][i];
        if (sum == 0.0) return 2;
        // alpha takes the sign of the diagonal element so that v[i] = a[i][i] + alpha does not
        // cancel.
        double alpha = std::sqrt(sum);
        if (a[i][i] < tolerance) alpha = -alpha;
        if (std::fabs(alpha) <= singularLimit) return 3;

        diagonal[i] = -alpha;
        a[i][i] += alpha;
        // H = I - v v' / (alpha v[i]), since v' v = 2 alpha v[i].
        const double scale = alpha * a[i][i];
        for (int c = i + 1; c < n; ++c) {
            double dot = 0.0;
            for (int r = i; r < m; ++r) dot += a[r][i] * a[r][c];
            const double factor = dot / scale;
            for (int r = i; r < m; ++r) a[r][c] -= factor * a[r][i];
        }
        double dot = 0.0;
        for (int r = i; r < m; ++r) dot += a[r][i] * b[r];
        const double factor = dot / scale;
        for (int r = i; r < m; ++r) b[r] -= factor * a[r][i];
    }

    for (int i = n - 1; i >= 0; --i) {
        double sum = b[i];
        for (int c = i + 1; c < n; ++c) sum -= a[i][c] * b[c];
        b[i] = sum / diagonal[i];
    }
    return 0;
}
