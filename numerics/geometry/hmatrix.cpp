#include "numerics/geometry/hmatrix.h"

#include "numerics/geometry/cardan_angles.h"
#include "numerics/geometry/zero_tolerance.h"

#include <cmath>
#include <numbers>
#include <type_traits>

// Columns are handed out as Vector3D references into the storage: a column's first three doubles
// have exactly the layout of a Vector3D.
static_assert(std::is_standard_layout_v<Vector3D> && sizeof(Vector3D) == 3 * sizeof(double) &&
              alignof(Vector3D) == alignof(double));

HMatrix::HMatrix(double a0, double a1, double a2, double a3, double a4, double a5, double a6,
                 double a7, double a8, double a9, double a10, double a11, double a12, double a13,
                 double a14, double a15)
{
    const double rows[16] = {a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) at(r, c) = rows[4 * r + c];
}

Vector3D& HMatrix::operator[](int c)
{
    return *reinterpret_cast<Vector3D*>(m_ + 4 * c);
}

const Vector3D& HMatrix::operator[](int c) const
{
    return *reinterpret_cast<const Vector3D*>(m_ + 4 * c);
}

void HMatrix::SetTranslation(int i, double v)
{
    if (i >= 0 && i <= 2) m_[12 + i] = v;
}

HMatrix HMatrix::operator+(const Vector3D& v) const
{
    HMatrix result(*this);
    return result += v;
}

HMatrix HMatrix::operator-(const Vector3D& v) const
{
    HMatrix result(*this);
    return result -= v;
}

HMatrix& HMatrix::operator+=(const Vector3D& v)
{
    (*this)[3] += v;
    return *this;
}

HMatrix& HMatrix::operator-=(const Vector3D& v)
{
    (*this)[3] -= v;
    return *this;
}

HMatrix HMatrix::operator*(double k) const
{
    HMatrix result(*this);
    return result *= k;
}

HMatrix HMatrix::operator/(double k) const
{
    HMatrix result(*this);
    return result /= k;
}

HMatrix& HMatrix::operator*=(double k)
{
    for (int c = 0; c < 3; ++c) (*this)[c] *= k;
    return *this;
}

HMatrix& HMatrix::operator/=(double k)
{
    for (int c = 0; c < 3; ++c) (*this)[c] /= k;
    return *this;
}

HMatrix HMatrix::operator+(const HMatrix& b) const
{
    HMatrix result(*this);
    for (int n = 0; n < 16; ++n) result.m_[n] += b.m_[n];
    return result;
}

HMatrix HMatrix::operator-(const HMatrix& b) const
{
    HMatrix result(*this);
    for (int n = 0; n < 16; ++n) result.m_[n] -= b.m_[n];
    return result;
}

HMatrix HMatrix::operator*(const HMatrix& b) const
{
    HMatrix result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += b.at(r, k) * at(k, c);
            result.at(r, c) = sum;
        }
    return result;
}

HMatrix& HMatrix::operator*=(const HMatrix& b)
{
    return *this = *this * b;
}

HMatrix HMatrix::operator/(const HMatrix& b) const
{
    return *this * ~b;
}

HMatrix& HMatrix::operator/=(const HMatrix& b)
{
    return *this = *this / b;
}

HMatrix HMatrix::operator~() const
{
    HMatrix result(*this);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) result.at(r, c) = at(c, r);
    const Vector3D t = GetTranslation();
    for (int i = 0; i < 3; ++i) result.m_[12 + i] = -((*this)[i] * t);
    return result;
}

HMatrix& HMatrix::operator!()
{
    return *this = ~*this;
}

Vector3D HMatrix::operator*(const Vector3D& p) const
{
    Vector3D result;
    for (int r = 0; r < 3; ++r)
        result[r] = at(r, 0) * p.x + at(r, 1) * p.y + at(r, 2) * p.z + at(r, 3);
    return result;
}

double HMatrix::TransformOnZ(double x, double y, double z) const
{
    return at(2, 0) * x + at(2, 1) * y + at(2, 2) * z + at(2, 3);
}

// first' = c first + s second, second' = c second - s first: a turn about the third axis of the
// frame, the one that follows first and second in the cyclic order.
void HMatrix::turnColumns(int first, int second, double a)
{
    const double s = std::sin(a), c = std::cos(a);
    const Vector3D u = (*this)[first];
    const Vector3D v = (*this)[second];
    (*this)[first] = u * c + v * s;
    (*this)[second] = v * c - u * s;
}

void HMatrix::RotateX(double a)
{
    turnColumns(1, 2, a);
}

void HMatrix::RotateY(double a)
{
    turnColumns(2, 0, a);
}

void HMatrix::RotateZ(double a)
{
    turnColumns(0, 1, a);
}

void HMatrix::Rotate(int axis, double a)
{
    if (axis == 0) RotateX(a);
    if (axis == 1) RotateY(a);
    if (axis == 2) RotateZ(a);
}

// Each axis column turned by the elementary rotation about the main axis.
void HMatrix::turnBlockAbout(int axis, double a)
{
    const double s = std::sin(a), c = std::cos(a);
    const int p = (axis + 1) % 3;
    const int q = (axis + 2) % 3;
    for (int column = 0; column < 3; ++column) {
        const double vp = at(p, column);
        const double vq = at(q, column);
        at(p, column) = c * vp - s * vq;
        at(q, column) = s * vp + c * vq;
    }
}

void HMatrix::RotateAbsX(double a)
{
    turnBlockAbout(0, a);
}

void HMatrix::RotateAbsY(double a)
{
    turnBlockAbout(1, a);
}

void HMatrix::RotateAbsZ(double a)
{
    turnBlockAbout(2, a);
}

void HMatrix::RotateAbs(int axis, double a)
{
    if (axis >= 0 && axis <= 2) turnBlockAbout(axis, a);
}

void HMatrix::ScaleTranslation(double k)
{
    (*this)[3] *= k;
}

void HMatrix::UnScale()
{
    const double length = (*this)[0].Norm();
    if (length != 0.0) *this /= length;
}

void HMatrix::Scale(const Vector3D& s)
{
    for (int i = 0; i < 3; ++i) at(3, i) *= s[i];
}

void HMatrix::Scale(int i, double k)
{
    if (i >= 0 && i <= 2) at(3, i) *= k;
}

void HMatrix::SetRotation(const HMatrix& h)
{
    for (int c = 0; c < 3; ++c) (*this)[c] = h[c];
}

void HMatrix::ReComputeBasis_GivenX(const Vector3D& v)
{
    const double tolerance = movalt::numerics::zeroTolerance();
    const Vector3D x = !v;
    const Vector3D candidate = x ^ GetY();
    if (candidate.Norm() >= tolerance) {
        const Vector3D z = !candidate;
        SetZ(z);
        SetY(z ^ x);
    } else {
        const Vector3D y = !(GetZ() ^ x);
        SetY(y);
        SetZ(x ^ y);
    }
    SetX(x);
}

void HMatrix::ReComputeBasis_GivenY(const Vector3D& v)
{
    const double tolerance = movalt::numerics::zeroTolerance();
    const Vector3D y = !v;
    const Vector3D candidate = y ^ GetZ();
    if (candidate.Norm() >= tolerance) {
        const Vector3D x = !candidate;
        SetX(x);
        SetZ(x ^ y);
    } else {
        const Vector3D z = !(GetX() ^ y);
        SetZ(z);
        SetX(y ^ z);
    }
    SetY(y);
}

void HMatrix::ReComputeBasis_GivenZ(const Vector3D& v)
{
    const double tolerance = movalt::numerics::zeroTolerance();
    const Vector3D z = !v;
    const Vector3D candidate = GetY() ^ z;
    if (candidate.Norm() >= tolerance) {
        const Vector3D x = !candidate;
        SetX(x);
        SetY(z ^ x);
    } else {
        const Vector3D y = !(z ^ GetX());
        SetY(y);
        SetX(y ^ z);
    }
    SetZ(z);
}

void HMatrix::ToMAT4(double a[4][4]) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) a[r][c] = at(r, c);
}

void HMatrix::FromMAT4(const double a[4][4])
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) at(r, c) = a[r][c];
}

void HMatrix::FromEuler(double rx, double ry, double rz)
{
    const double angles[3] = {rx, ry, rz};
    double block[9];
    if (!cardantor(angles, 0, 1, 2, block, 3)) return;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) at(r, c) = block[3 * r + c];
}

void HMatrix::FromEuler(const double* ang)
{
    LoadIdentity();
    FromEuler(ang[0], ang[1], ang[2]);
}

void HMatrix::ToEuler(double& rx, double& ry, double& rz) const
{
    double angles[3];
    ToEuler(angles);
    rx = angles[0];
    ry = angles[1];
    rz = angles[2];
}

void HMatrix::ToEuler(double* ang) const
{
    constexpr double fullTurn = 2 * std::numbers::pi;
    double block[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) block[3 * r + c] = at(r, c);
    double other[3];
    if (!rtocardan(block, 3, 0, 1, 2, ang, other)) {
        ang[0] = ang[1] = ang[2] = 0.0;
        return;
    }
    for (int n = 0; n < 3; ++n) {
        if (ang[n] < 0.0) ang[n] += fullTurn;
        if (ang[n] >= fullTurn) ang[n] = 0.0;  // a tiny negative angle rounds to a full turn
    }
}
