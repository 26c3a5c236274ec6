#pragma once

#include <cstddef>
#include <span>
#include <vector>

// The cubic spline through the valid samples of a curve that the gap filling, shifting and
// spline differentiation share. Its second derivative is 0 at the first knot; the last row of its
// system is the library's own (it reuses the previous row's elimination factor), so at the right
// end it is not the natural spline.
namespace movalt::numerics {

// One piece, evaluated at offset t from its first knot: ((a3 t + a2) t + a1) t + a0.
struct CubicPiece {
    float a0, a1, a2, a3;
    double value(double t) const { return ((a3 * t + a2) * t + a1) * t + a0; }
    double slope(double t) const { return (3.0 * a3 * t + 2.0 * a2) * t + a1; }
    double curvature(double t) const { return 6.0 * a3 * t + 2.0 * a2; }
};

// The pieces between knots k and k + 1 for the values y[0 .. m-1] at knots spaced gaps[0 .. m-2];
// empty when the system is singular, which includes fewer than 3 knots.
std::vector<CubicPiece> solveSampleSpline(std::span<const float> gaps, std::span<const float> y);

// A value of a spline becomes the missing-sample marker when it is 0 or too small (below 1e-37
// in magnitude), or too large for a float sample.
float sampleOrMissing(double value, float missing);

// [first, last) from the first to the last sample that differs from the marker; empty
// (first == last) when every sample is missing.
struct ValidRun {
    std::size_t first = 0;
    std::size_t last = 0;
    std::size_t size() const { return last - first; }
};
ValidRun validRun(std::span<const float> v, float missing);

}  // namespace movalt::numerics
