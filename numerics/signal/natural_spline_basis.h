#pragma once

#include <cstddef>
#include <span>

// The B-spline basis of the natural splines of degree 2M - 1 with knots x[0] < ... < x[n-1]
// (n >= 2M): splines that are polynomials of degree M - 1 outside [x[0], x[n-1]]. Basis function
// j is a divided difference of the truncated power of degree D = 2M - 1 over the knots
// x[lo .. hi], lo = max(0, j - M), hi = min(n - 1, j + M):
// - with all 2M + 1 knots (an interior function), the usual normalised B-spline
//       B_j(t) = (x[hi] - x[lo]) [x[lo] .. x[hi]] (. - t)_+^D;
// - cut at the left end, [x[0] .. x[hi]] (. - t)_+^D, a polynomial of degree at most M - 1 left
//   of x[0] and 0 right of x[hi];
// - cut at the right end, the mirror image: (-1)^(hi - lo) [x[lo] .. x[n-1]] (t - .)_+^D.
// Writing the divided difference out, B_j(t) is a sum over the knots s of its window of
// weight_j(s) (x[s] - t)_+^D (or (t - x[s])_+^D at the right end); the weights are the
// coefficients of the divided difference times the factor above. Splines are taken continuous
// from the right at the knots.
namespace movalt::numerics {

struct NaturalBasisFunction {
    std::size_t lo;
    std::size_t hi;
    // Built from (t - x)_+ powers, that is cut at the right end.
    bool rightSided;
    double factor;
};

NaturalBasisFunction naturalBasisFunction(std::size_t n, int halfOrder, std::size_t j,
                                          std::span<const double> x);

// weight_j(s) for a knot s of the function's window.
double naturalBasisWeight(const NaturalBasisFunction& f, std::span<const double> x, std::size_t s);

// The derivative of order `derivative` (0 <= derivative <= 2M - 1) of the function at t.
double naturalBasisDerivative(const NaturalBasisFunction& f, std::span<const double> x,
                              int halfOrder, double t, int derivative);

}  // namespace movalt::numerics
