#pragma once

#include <cstddef>
#include <span>
#include <vector>

// The cubic spline through the valid samples of a curve that the gap filling, shifting and
// spline differentiation share. Its second derivative is 0 at the first knot; the last row of its
// system is the library's own (it reuses the previous row's elimination factor), so at the right
// end it is not the natural spline.
namespace movalt::numerics {

// The distances between consecutive knots: gaps[k] between knots k and k + 1, or one distance for
// all when gaps is empty.
struct KnotSpacing {
    std::span<const float> gaps;
    float uniform = 0.0f;
    float operator[](std::size_t k) const { return gaps.empty() ? uniform : gaps[k]; }
};

// The second derivatives at the knots of the spline through the values y[0 .. m-1]; empty when
// the system is singular, which includes fewer than 3 knots.
std::vector<float> sampleSplineCurvatures(KnotSpacing spacing, std::span<const float> y);

// One piece, evaluated at offset t from its first knot: ((a3 t + a2) t + a1) t + a0.
struct CubicPiece {
    float a0, a1, a2, a3;
    double value(double t) const { return ((a3 * t + a2) * t + a1) * t + a0; }
    double slope(double t) const { return (3.0 * a3 * t + 2.0 * a2) * t + a1; }
    double curvature(double t) const { return 6.0 * a3 * t + 2.0 * a2; }
};

// The piece from a knot with value y0 and second derivative m0 to the next one (y1, m1), h apart.
CubicPiece sampleSplinePiece(float y0, float y1, float m0, float m1, float h);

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
