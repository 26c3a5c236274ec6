#include <algorithm>
#include <climits>

#include "numerics/signal/gcvspl.h"
#include "numerics/signal/natural_spline_basis.h"

namespace {

// The knot interval of t (see splder), trying the guess first.
int locate(std::span<const double> x, double t, int guess)
{
    const int n = static_cast<int>(x.size());
    if (!(t >= x[0])) return 0;
    if (t >= x[n - 1]) return n;
    const int l = std::clamp(guess, 1, n - 1);
    if (x[l - 1] <= t && t < x[l]) return l;
    int low = 0;
    int high = n - 1;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        if (t < x[middle])
            high = middle;
        else
            low = middle;
    }
    return high;
}

}  // namespace

double splder(int IDER, int M, double T, std::span<const double> X, std::span<const double> C,
              int& L, std::span<double> Q)
{
    if (M < 1) return 0.0;
    const std::size_t n = X.size();
    const std::size_t m = static_cast<std::size_t>(M);
    if (n < 2 * m || n > INT_MAX || C.size() < n || Q.size() < 2 * m) return 0.0;

    L = locate(X, T, L);
    if (IDER < 0 || IDER >= 2 * M) return 0.0;
    const std::size_t interval = static_cast<std::size_t>(L);
    std::size_t firstFunction;
    std::size_t lastFunction;
    if (interval == 0 || interval == n) {
        // Outside the knots only the functions cut at that end are not 0, and together they are
        // a polynomial of degree M - 1.
        if (IDER >= M) return 0.0;
        firstFunction = interval == 0 ? 0 : n - m;
        lastFunction = interval == 0 ? m - 1 : n - 1;
    } else {
        // The 2M functions whose support covers [X[L-1], X[L]).
        firstFunction = interval >= m ? interval - m : 0;
        lastFunction = std::min(n - 1, interval - 1 + m);
    }
    for (std::size_t j = firstFunction; j <= lastFunction; ++j) {
        const auto f = movalt::numerics::naturalBasisFunction(n, M, j, X);
        Q[j - firstFunction] = movalt::numerics::naturalBasisDerivative(f, X, M, T, IDER);
    }
    double value = 0.0;
    for (std::size_t j = firstFunction; j <= lastFunction; ++j) value += C[j] * Q[j - firstFunction];
    return value;
}
