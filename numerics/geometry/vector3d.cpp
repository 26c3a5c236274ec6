#include "numerics/geometry/vector3d.h"

#include "numerics/geometry/zero_tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <type_traits>

// Modules read the three values through GetCoord and HMatrix columns as Vector3D references.
static_assert(std::is_standard_layout_v<Vector3D> && sizeof(Vector3D) == 3 * sizeof(double));
static_assert(offsetof(Vector3D, y) == sizeof(double) && offsetof(Vector3D, z) == 2 * sizeof(double));

double Vector3D::Norm() const
{
    return std::sqrt(SquareNorm());
}

Vector3D Vector3D::operator!() const
{
    const double length = Norm();
    if (length == 0.0) return {};
    return *this / length;
}

bool Vector3D::operator==(const Vector3D& b) const
{
    const double tolerance = movalt::numerics::zeroTolerance();
    return std::fabs(x - b.x) <= tolerance && std::fabs(y - b.y) <= tolerance &&
           std::fabs(z - b.z) <= tolerance;
}

double Vector3D::Angle(const Vector3D& b) const
{
    const double lengths = Norm() * b.Norm();
    if (lengths == 0.0) return 0.0;
    // Rounding can carry the cosine of (anti)parallel vectors just outside [-1, 1].
    return std::acos(std::clamp((*this * b) / lengths, -1.0, 1.0));
}

void Vector3D::ToSpherical(double& r, double& theta, double& phi) const
{
    constexpr double poleLimit = 0.017;
    r = Norm();
    if (r == 0.0) {
        theta = 0.0;
        phi = 0.0;
        return;
    }
    theta = std::acos(std::clamp(z / r, -1.0, 1.0));
    if (std::fabs(theta) < poleLimit) theta = poleLimit;
    if (x == 0.0)
        phi = y > 0.0 ? std::numbers::pi / 2 : y < 0.0 ? -std::numbers::pi / 2 : 0.0;
    else
        phi = std::atan2(y, x);
}

void Vector3D::FromSpherical(double r, double theta, double phi)
{
    x = r * std::sin(theta) * std::cos(phi);
    y = r * std::sin(theta) * std::sin(phi);
    z = r * std::cos(theta);
}
