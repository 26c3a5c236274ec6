#include "numerics/geometry/cardan_angles.h"

#include "numerics/geometry/vector_ops.h"
#include "numerics/geometry/zero_tolerance.h"

#include <cfloat>
#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// Below this, the two components from which an outer angle is read are both rounding noise of a
// zero (the entries of a rotation matrix are at most 1): the angle is not defined there.
constexpr double vanishing = 16 * DBL_EPSILON;

bool isValidSequence(int i, int j, int k)
{
    return i >= 0 && i <= 2 && j >= 0 && j <= 2 && k >= 0 && k <= 2 && j != i && j != k;
}

// +1 when j follows i in the cyclic order X, Y, Z, else -1: the sign that the elementary
// rotations put on their sine terms for this sequence.
double sequenceSign(int i, int j)
{
    return (j - i + 3) % 3 == 1 ? 1.0 : -1.0;
}

// An outer angle given by its scaled sine and cosine, with that sine and cosine themselves: 0 (and
// sine 0, cosine 1) where both components vanish, and never -0.
struct OuterAngle {
    double angle, sine, cosine;
};

OuterAngle outerAngle(double scaledSine, double scaledCosine)
{
    const double length = std::sqrt(scaledSine * scaledSine + scaledCosine * scaledCosine);
    if (length <= vanishing) return {0.0, 0.0, 1.0};
    return {std::atan2(scaledSine, scaledCosine) + 0.0, scaledSine / length,
            scaledCosine / length};
}

// The same turn with half a turn added, in (-pi, pi].
double oppositeAngle(double angle)
{
    return angle > 0.0 ? angle - pi : angle + pi;
}

struct Matrix3View {
    const double* R;
    int ld;
    double operator()(int r, int c) const { return R[r * ld + c]; }
};

void setTriple(double* out, double a0, double a1, double a2)
{
    out[0] = a0 + 0.0;
    out[1] = a1 + 0.0;
    out[2] = a2 + 0.0;
}

// The third angle is not read from its own matrix entries but from the matrix turned back by the
// first angle, so that the triple reproduces the matrix even where the first angle is arbitrary.
void cardanFromMatrix(Matrix3View R, int i, int j, int k, double* sol1, double* sol2)
{
    const double e = sequenceSign(i, j);
    const auto [a0, s0, c0] = outerAngle(-e * R(j, k), R(k, k));
    const double s1 = e * R(i, k);
    const double c1 = std::sqrt(R(i, i) * R(i, i) + R(i, j) * R(i, j));
    const double a1 = std::fabs(s1) <= movalt::numerics::zeroTolerance() ? 0.0 : std::atan2(s1, c1);
    const double a2 = std::atan2(e * c0 * R(j, i) + s0 * R(k, i), c0 * R(j, j) + e * s0 * R(k, j));

    setTriple(sol1, a0, a1, a2);
    const double middle = pi - a1;
    setTriple(sol2, oppositeAngle(a0), middle >= pi ? middle - 2 * pi : middle,
              oppositeAngle(a2));
}

void eulerFromMatrix(Matrix3View R, int i, int j, double* sol1, double* sol2)
{
    const int l = 3 - i - j;
    const double e = sequenceSign(i, j);
    const auto [a0, s0, c0] = outerAngle(R(j, i), -e * R(l, i));
    const double a1 = std::atan2(std::sqrt(R(i, j) * R(i, j) + R(i, l) * R(i, l)), R(i, i));
    const double a2 = std::atan2(-e * c0 * R(j, l) - s0 * R(l, l), c0 * R(j, j) + e * s0 * R(l, j));

    setTriple(sol1, a0, a1, a2);
    setTriple(sol2, oppositeAngle(a0), -a1, oppositeAngle(a2));
}

}  // namespace

int cardantor(const double* ang, int i, int j, int k, double* R, int ld)
{
    if (!isValidSequence(i, j, k) || ld < 3) return 0;
    if (!std::isfinite(ang[0]) || !std::isfinite(ang[1]) || !std::isfinite(ang[2])) return 0;

    const double s0 = std::sin(ang[0]), c0 = std::cos(ang[0]);
    const double s1 = std::sin(ang[1]), c1 = std::cos(ang[1]);
    const double s2 = std::sin(ang[2]), c2 = std::cos(ang[2]);
    const double e = sequenceSign(i, j);
    auto at = [R, ld](int r, int c) -> double& { return R[r * ld + c]; };

    if (k != i) {
        at(i, i) = c1 * c2;
        at(i, j) = -e * c1 * s2;
        at(i, k) = e * s1;
        at(j, i) = e * c0 * s2 + s0 * s1 * c2;
        at(j, j) = c0 * c2 - e * s0 * s1 * s2;
        at(j, k) = -e * s0 * c1;
        at(k, i) = s0 * s2 - e * c0 * s1 * c2;
        at(k, j) = e * s0 * c2 + c0 * s1 * s2;
        at(k, k) = c0 * c1;
    } else {
        const int l = 3 - i - j;
        at(i, i) = c1;
        at(i, j) = s1 * s2;
        at(i, l) = e * s1 * c2;
        at(j, i) = s0 * s1;
        at(j, j) = c0 * c2 - s0 * c1 * s2;
        at(j, l) = -e * (s0 * c1 * c2 + c0 * s2);
        at(l, i) = -e * c0 * s1;
        at(l, j) = e * (s0 * c2 + c0 * c1 * s2);
        at(l, l) = c0 * c1 * c2 - s0 * s2;
    }
    return 1;
}

int rtocardan(const double* R, int ld, int i, int j, int k, double* sol1, double* sol2)
{
    if (!isValidSequence(i, j, k) || ld < 3) return 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(R[r * ld + c])) return 0;

    const Matrix3View view{R, ld};
    if (k != i)
        cardanFromMatrix(view, i, j, k, sol1, sol2);
    else
        eulerFromMatrix(view, i, j, sol1, sol2);
    return 1;
}

int RotateCardan(double* ang, double rx, double ry, double rz)
{
    double M[3][3];
    double turn[3][3];
    const double turnAngles[3] = {rx, ry, rz};
    if (!cardantor(ang, 0, 1, 2, &M[0][0], 3)) return 0;
    if (!cardantor(turnAngles, 0, 1, 2, &turn[0][0], 3)) return 0;
    Molt3(M, turn, M);
    double sol2[3];
    return rtocardan(&M[0][0], 3, 0, 1, 2, ang, sol2);
}
