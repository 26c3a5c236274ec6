#include "numerics/geometry/segment_frames.h"

#include "numerics/geometry/vector_ops.h"
#include "numerics/geometry/zero_tolerance.h"

#include <cmath>

namespace {

bool isAxis(int a)
{
    return a >= 0 && a <= 2;
}

bool isFinite(const double* v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// A length that can divide: above the zero tolerance, and not a square that overflowed.
bool isUsableLength(double length, double tolerance)
{
    return length > tolerance && std::isfinite(length);
}

}  // namespace

int frameV(const double* d1, const double* d2, int a, int b, double* R, int ld)
{
    if (!isAxis(a) || !isAxis(b) || a == b || ld < 3) return 0;
    if (!isFinite(d1) || !isFinite(d2)) return 0;
    const int c = 3 - a - b;
    const double tolerance = movalt::numerics::zeroTolerance();

    const double length = std::sqrt(dotprod(d1, d1));
    if (!isUsableLength(length, tolerance)) return 0;
    const double u[3] = {d1[0] / length, d1[1] / length, d1[2] / length};

    // The cross products are taken in the order that keeps the frame right-handed whichever two
    // axes are given.
    const bool cyclic = (b - a + 3) % 3 == 1;
    double w[3];
    if (cyclic)
        crossprod(u, d2, w);
    else
        crossprod(d2, u, w);
    const double normal = std::sqrt(dotprod(w, w));
    if (!isUsableLength(normal, tolerance)) return 0;
    for (double& value : w) value /= normal;

    double m[3];
    if (cyclic)
        crossprod(w, u, m);
    else
        crossprod(u, w, m);

    for (int r = 0; r < 3; ++r) {
        R[r * ld + a] = u[r];
        R[r * ld + b] = m[r];
        R[r * ld + c] = w[r];
    }
    return 1;
}

int frameP(const double* p0, const double* p1, const double* p2, int a, int b, double* R, int ld)
{
    const double d1[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    const double d2[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
    return frameV(d1, d2, a, b, R, ld);
}
