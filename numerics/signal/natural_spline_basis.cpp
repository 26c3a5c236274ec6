#include "numerics/signal/natural_spline_basis.h"

#include <algorithm>

namespace movalt::numerics {

NaturalBasisFunction naturalBasisFunction(std::size_t n, int halfOrder, std::size_t j,
                                          std::span<const double> x)
{
    const std::size_t m = static_cast<std::size_t>(halfOrder);
    NaturalBasisFunction f;
    f.lo = j >= m ? j - m : 0;
    f.hi = std::min(n - 1, j + m);
    const bool complete = j >= m && j + m <= n - 1;
    // With n >= 2M a window cannot be cut at both ends.
    f.rightSided = j + m > n - 1;
    if (complete)
        f.factor = x[f.hi] - x[f.lo];
    else if (f.rightSided)
        f.factor = (f.hi - f.lo) % 2 == 0 ? 1.0 : -1.0;
    else
        f.factor = 1.0;
    return f;
}

double naturalBasisWeight(const NaturalBasisFunction& f, std::span<const double> x, std::size_t s)
{
    double product = 1.0;
    for (std::size_t r = f.lo; r <= f.hi; ++r)
        if (r != s) product *= x[s] - x[r];
    return f.factor / product;
}

double naturalBasisDerivative(const NaturalBasisFunction& f, std::span<const double> x,
                              int halfOrder, double t, int derivative)
{
    const int degree = 2 * halfOrder - 1;
    const int power = degree - derivative;
    double sum = 0.0;
    for (std::size_t s = f.lo; s <= f.hi; ++s) {
        // Truncated powers: (x[s] - t)_+ is 0 from x[s] on, (t - x[s])_+ up to x[s].
        const bool active = f.rightSided ? x[s] <= t : x[s] > t;
        if (!active) continue;
        const double base = f.rightSided ? t - x[s] : x[s] - t;
        double term = naturalBasisWeight(f, x, s);
        for (int k = 0; k < power; ++k) term *= base;
        sum += term;
    }
    // d/dt of (x - t)^D brings D and a change of sign per order, of (t - x)^D only D.
    double scale = 1.0;
    for (int k = 0; k < derivative; ++k) scale *= degree - k;
    if (!f.rightSided && derivative % 2 == 1) scale = -scale;
    return scale * sum;
}

}  // namespace movalt::numerics
