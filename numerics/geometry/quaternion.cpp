#include "numerics/geometry/quaternion.h"

#include "numerics/geometry/cardan_angles.h"
#include "numerics/geometry/zero_tolerance.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <type_traits>

// Modules read the components by position: x, y, z, w and nothing else.
static_assert(std::is_standard_layout_v<Quaternion> && sizeof(Quaternion) == 4 * sizeof(double));
static_assert(offsetof(Quaternion, x) == 0 && offsetof(Quaternion, y) == sizeof(double) &&
              offsetof(Quaternion, z) == 2 * sizeof(double) &&
              offsetof(Quaternion, w) == 3 * sizeof(double));

namespace {

constexpr double pi = std::numbers::pi;

// Axes shorter than this give the identity in BuildFromAxisAngle.
constexpr double shortestAxis = 1e-7;
// Below this sine of the half angle the axis of ToAxisAngle is not divided by it.
constexpr double smallestAxisSine = 0.0005;
// Euler angles below this magnitude are reported as 0.
constexpr double smallestEulerAngle = 1e-6;
// Both components of a matrix that are rounding noise of a zero (entries are at most 1).
constexpr double vanishing = 16 * DBL_EPSILON;

double signedAngle(double angle, double component)
{
    return component < 0.0 ? -angle : angle;
}

// R(q) as 9 doubles, row-major.
void rotationRows(const Quaternion& q, double R[9])
{
    const double x2 = 2 * q.x, y2 = 2 * q.y, z2 = 2 * q.z;
    const double xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const double xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const double wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    R[0] = 1 - yy - zz;
    R[1] = xy - wz;
    R[2] = xz + wy;
    R[3] = xy + wz;
    R[4] = 1 - xx - zz;
    R[5] = yz - wx;
    R[6] = xz - wy;
    R[7] = yz + wx;
    R[8] = 1 - xx - yy;
}

}  // namespace

Quaternion::Quaternion(double w, double x, double y, double z) : x(x), y(y), z(z), w(w)
{
    normalise();
}

Quaternion::Quaternion(const double* a) : Quaternion(a[0], a[1], a[2], a[3]) {}

Quaternion::Quaternion(const double* R, int ld)
{
    BuildFromMatrix(R, ld);
    normalise();
}

void Quaternion::normalise()
{
    double squareNorm = GetSquareNorm();
    // Components so small or so large that their squares underflow or overflow are scaled first.
    if (!(squareNorm >= DBL_MIN && squareNorm <= DBL_MAX)) {
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !std::isfinite(w)) {
            *this = Quaternion();
            return;
        }
        const double scale =
            std::max({std::fabs(x), std::fabs(y), std::fabs(z), std::fabs(w)});
        if (scale == 0.0) {
            *this = Quaternion();
            return;
        }
        x /= scale;
        y /= scale;
        z /= scale;
        w /= scale;
        squareNorm = GetSquareNorm();
    }
    const double inverse = 1.0 / std::sqrt(squareNorm);
    x *= inverse;
    y *= inverse;
    z *= inverse;
    w *= inverse;
}

// The trace method. The scalar part is only read from the trace when the trace is positive, where
// it cannot be small; otherwise from the largest diagonal element (near a half turn the trace
// method divides rounding noise by a tiny number). The sign is then chosen as the trace method
// alone would give it: w positive, except for an exact half turn.
Quaternion& Quaternion::BuildFromMatrix1(const double* R, int ld)
{
    auto at = [R, ld](int r, int c) { return R[r * ld + c]; };
    const double trace = at(0, 0) + at(1, 1) + at(2, 2);
    if (trace > 0.0) {
        const double S = 2 * std::sqrt(trace + 1);
        x = (at(2, 1) - at(1, 2)) / S;
        y = (at(0, 2) - at(2, 0)) / S;
        z = (at(1, 0) - at(0, 1)) / S;
        w = S / 4;
        return *this;
    }
    if (at(0, 0) > at(1, 1) && at(0, 0) > at(2, 2)) {
        const double S = 2 * std::sqrt(std::fabs(1 + at(0, 0) - at(1, 1) - at(2, 2)));
        x = S / 4;
        y = (at(0, 1) + at(1, 0)) / S;
        z = (at(0, 2) + at(2, 0)) / S;
        w = (at(2, 1) - at(1, 2)) / S;
    } else if (at(1, 1) > at(2, 2)) {
        const double S = 2 * std::sqrt(std::fabs(1 + at(1, 1) - at(0, 0) - at(2, 2)));
        x = (at(0, 1) + at(1, 0)) / S;
        y = S / 4;
        z = (at(1, 2) + at(2, 1)) / S;
        w = (at(0, 2) - at(2, 0)) / S;
    } else {
        const double S = 2 * std::sqrt(std::fabs(1 + at(2, 2) - at(0, 0) - at(1, 1)));
        x = (at(0, 2) + at(2, 0)) / S;
        y = (at(1, 2) + at(2, 1)) / S;
        z = S / 4;
        w = (at(1, 0) - at(0, 1)) / S;
    }
    if (trace > -1.0 && w < 0.0) {
        x = -x;
        y = -y;
        z = -z;
        w = -w;
    }
    return *this;
}

Quaternion& Quaternion::BuildFromMatrix2(const double* R, int ld)
{
    auto at = [R, ld](int r, int c) { return R[r * ld + c]; };
    const double trace = at(0, 0) + at(1, 1) + at(2, 2);
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1);
        w = s / 2;
        s = 0.5 / s;
        x = (at(1, 2) - at(2, 1)) * s;
        y = (at(2, 0) - at(0, 2)) * s;
        z = (at(0, 1) - at(1, 0)) * s;
        return *this;
    }
    int i = at(0, 0) < at(1, 1) ? 1 : 0;
    if (at(i, i) < at(2, 2)) i = 2;
    const int j = (i + 1) % 3;
    const int k = (j + 1) % 3;
    double* vector[3] = {&x, &y, &z};
    double s = std::sqrt(std::fabs(at(i, i) - at(j, j) - at(k, k) + 1));
    *vector[i] = s / 2;
    if (s != 0.0) s = 0.5 / s;
    w = (at(j, k) - at(k, j)) * s;
    *vector[j] = (at(i, j) + at(j, i)) * s;
    *vector[k] = (at(i, k) + at(k, i)) * s;
    return *this;
}

Quaternion& Quaternion::BuildFromMatrix(const HMatrix& h)
{
    double block[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) block[3 * r + c] = h[c][r];
    return BuildFromMatrix1(block, 3);
}

Quaternion& Quaternion::BuildFromAxisAngle(const Vector3D& axis, double angle)
{
    const double length = axis.Norm();
    if (!(length > shortestAxis)) {
        *this = Quaternion();
        return *this;
    }
    const double half = angle / 2;
    const double k = std::sin(half) / length;
    x = k * axis.x;
    y = k * axis.y;
    z = k * axis.z;
    w = std::cos(half);
    normalise();
    return *this;
}

Quaternion& Quaternion::BuildFromAxisAngle(const double* axis, double angle)
{
    return BuildFromAxisAngle(Vector3D(axis), angle);
}

Quaternion& Quaternion::BuildFromEuler1(double rx, double ry, double rz)
{
    HMatrix h;
    h.FromEuler(rx, ry, rz);
    return BuildFromMatrix(h);
}

Quaternion& Quaternion::BuildFromEuler2(double rx, double ry, double rz)
{
    const double cX = std::cos(rx / 2), sX = std::sin(rx / 2);
    const double cY = std::cos(ry / 2), sY = std::sin(ry / 2);
    const double cZ = std::cos(rz / 2), sZ = std::sin(rz / 2);
    w = cX * cY * cZ + sX * sY * sZ;
    x = sX * cY * cZ - cX * sY * sZ;
    y = cX * sY * cZ + sX * cY * sZ;
    z = cX * cY * sZ - sX * sY * cZ;
    return *this;
}

Quaternion& Quaternion::Exp()
{
    const double v = std::sqrt(x * x + y * y + z * z);
    const double k = v <= movalt::numerics::zeroTolerance() ? 1.0 : std::sin(v) / v;
    w = std::cos(v);
    x *= k;
    y *= k;
    z *= k;
    return *this;
}

Quaternion& Quaternion::Log()
{
    const double v = std::sqrt(x * x + y * y + z * z);
    const double norm = std::sqrt(GetSquareNorm());
    if (norm == 0.0) return *this;
    if (v > 0.0) {
        const double k = std::atan2(v, w) / v;
        x *= k;
        y *= k;
        z *= k;
    } else if (w < 0.0) {
        x = pi;
    }
    w = std::log(norm);
    return *this;
}

Quaternion& Quaternion::operator!()
{
    double n2 = GetSquareNorm();
    if (n2 == 0.0) n2 = 1.0;
    x = -x / n2;
    y = -y / n2;
    z = -z / n2;
    w = w / n2;
    return *this;
}

Quaternion& Quaternion::AutoConjugate()
{
    x = -x;
    y = -y;
    z = -z;
    return *this;
}

Quaternion Quaternion::GetNormalized() const
{
    Quaternion result(*this);
    result.normalise();
    return result;
}

Quaternion Quaternion::GetConjugated() const
{
    return Quaternion(w, -x, -y, -z);
}

// The inverse conj(q) / |q|^2, normalised, is the normalised conjugate.
Quaternion Quaternion::operator~() const
{
    return GetConjugated();
}

HMatrix Quaternion::ToMatrix() const
{
    double R[9];
    rotationRows(*this, R);
    HMatrix h;
    double* m = h.GetMatrix();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m[4 * c + r] = R[3 * r + c];
    return h;
}

Quaternion Quaternion::Lerp(const Quaternion& q2, double t) const
{
    return Quaternion(t * q2.w + (1 - t) * w, t * q2.x + (1 - t) * x, t * q2.y + (1 - t) * y,
                      t * q2.z + (1 - t) * z);
}

Quaternion Quaternion::Slerp(const Quaternion& q2, double t)
{
    const double tolerance = movalt::numerics::zeroTolerance();
    const double d = x * q2.x + y * q2.y + z * q2.z + w * q2.w;
    Quaternion other = q2;
    double k0, k1;
    if (1 + d > tolerance) {
        if (1 - d <= tolerance) {
            k0 = 1 - t;
            k1 = t;
        } else {
            const double omega = std::acos(d);
            const double sine = std::sin(omega);
            k0 = std::sin((1 - t) * omega) / sine;
            k1 = std::sin(t * omega) / sine;
        }
    } else {
        // Any great half circle joins p to -p; this one passes through a fixed perpendicular.
        other.x = -y;
        other.y = x;
        other.z = -w;
        other.w = z;
        k0 = std::cos(pi * t);
        k1 = std::sin(pi * t);
    }
    x = k0 * x + k1 * other.x;
    y = k0 * y + k1 * other.y;
    z = k0 * z + k1 * other.z;
    w = k0 * w + k1 * other.w;
    return *this;
}

int Quaternion::toCardanSequence(int i, int j, int k, double* ang, int which) const
{
    double R[9];
    rotationRows(*this, R);
    double sol1[3], sol2[3];
    if (!rtocardan(R, 3, i, j, k, sol1, sol2)) return 0;
    const double* chosen = which == 0 ? sol1 : sol2;
    for (int n = 0; n < 3; ++n) ang[n] = chosen[n];
    return 1;
}

int Quaternion::ToCardanYZX(double* ang, int which) const
{
    return toCardanSequence(1, 2, 0, ang, which);
}

int Quaternion::ToCardanXZY(double* ang, int which) const
{
    return toCardanSequence(0, 2, 1, ang, which);
}

int Quaternion::ToCardanXYZ(double* ang, int which) const
{
    return toCardanSequence(0, 1, 2, ang, which);
}

int Quaternion::ToCardan2(double* ang, int /*which*/)
{
    normalise();
    double axisAngle[4];
    ToAxisAngle(axisAngle);
    const double ux = axisAngle[0], uy = axisAngle[1], uz = axisAngle[2];
    const double angle = axisAngle[3];
    ang[0] = ang[1] = ang[2] = 0.0;
    if (ux == 0.0 && uy == 0.0) {
        ang[2] = signedAngle(angle, uz);
        return 1;
    }
    if (ux == 0.0 && uz == 0.0) {
        ang[1] = signedAngle(angle, uy);
        return 1;
    }
    if (uy == 0.0 && uz == 0.0) {
        ang[0] = signedAngle(angle, ux);
        return 1;
    }
    return toCardanSequence(0, 1, 2, ang, 1);
}

int Quaternion::ToCardan(double* ang) const
{
    ToMatrix().ToEuler(ang);
    return 1;
}

// The angle about Y from its sine and cosine, the angle about Z from its own entries (0 where they
// vanish), and the angle about X from the matrix turned back about Z, so that the three reproduce
// the matrix even where the angle about Z is arbitrary.
void Quaternion::ToEuler(double* ang)
{
    normalise();
    double R[9];
    rotationRows(*this, R);
    auto at = [&R](int r, int c) { return R[3 * r + c]; };
    const double cosine = std::sqrt(at(0, 0) * at(0, 0) + at(1, 0) * at(1, 0));
    const double a1 = std::atan2(-at(2, 0), cosine);
    const double a2 = cosine <= vanishing ? 0.0 : std::atan2(at(1, 0), at(0, 0));
    const double s2 = std::sin(a2), c2 = std::cos(a2);
    const double a0 =
        std::atan2(s2 * at(0, 2) - c2 * at(1, 2), c2 * at(1, 1) - s2 * at(0, 1));
    const double angles[3] = {a0, a1, a2};
    for (int n = 0; n < 3; ++n)
        ang[n] = std::fabs(angles[n]) < smallestEulerAngle ? 0.0 : angles[n];
}

void Quaternion::ToAxisAngle(double* out)
{
    Vector3D axis;
    ToAxisAngle(axis.GetCoord(), out[3]);
    axis.GetCoord(out);
}

void Quaternion::ToAxisAngle(double* axis, double& angle)
{
    normalise();
    // Rounding can leave w just above 1 after normalising.
    const double cw = std::clamp(w, -1.0, 1.0);
    angle = 2 * std::acos(cw);
    double s = std::sqrt(std::fabs(1 - cw * cw));
    if (s < smallestAxisSine) s = 1.0;
    axis[0] = x / s;
    axis[1] = y / s;
    axis[2] = z / s;
}
