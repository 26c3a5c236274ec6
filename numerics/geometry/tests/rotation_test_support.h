#pragma once

#include "numerics/geometry/zero_tolerance.h"

#include <Eigen/Geometry>

#include <array>
#include <cmath>
#include <numbers>
#include <random>

// Helpers of the geometry tests: seeded random rotations and conversions between the row-major
// arrays of the routines and Eigen's matrices, which serve as the outside reference.
namespace geometry_testing {

constexpr double pi = std::numbers::pi;

using Rows3 = std::array<double, 9>;

struct Sequence {
    int i, j, k;
};

// The six Cardan and six Euler sequences.
constexpr Sequence allSequences[] = {
    {0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}, {1, 0, 2}, {0, 2, 1},
    {0, 1, 0}, {0, 2, 0}, {1, 0, 1}, {1, 2, 1}, {2, 0, 2}, {2, 1, 2},
};

inline Eigen::Vector3d axis(int a)
{
    return Eigen::Vector3d::Unit(a);
}

// R_i(a0) . R_j(a1) . R_k(a2), turns about the mobile axes.
inline Eigen::Matrix3d sequenceMatrix(Sequence s, const double* ang)
{
    return (Eigen::AngleAxisd(ang[0], axis(s.i)) * Eigen::AngleAxisd(ang[1], axis(s.j)) *
            Eigen::AngleAxisd(ang[2], axis(s.k)))
        .toRotationMatrix();
}

inline Rows3 rows(const Eigen::Matrix3d& m)
{
    Rows3 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[3 * r + c] = m(r, c);
    return out;
}

inline Eigen::Matrix3d matrix(const double* rowMajor, int ld = 3)
{
    Eigen::Matrix3d m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m(r, c) = rowMajor[r * ld + c];
    return m;
}

inline double maxDifference(const Eigen::Matrix3d& a, const Eigen::Matrix3d& b)
{
    return (a - b).cwiseAbs().maxCoeff();
}

// The same angle up to whole turns.
inline double angleDifference(double a, double b)
{
    return std::fabs(std::remainder(a - b, 2 * pi));
}

class RandomRotations {
public:
    explicit RandomRotations(unsigned seed) : engine_(seed) {}

    double uniform(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(engine_);
    }
    // Uniformly distributed over the rotations.
    Eigen::Quaterniond quaternion()
    {
        std::normal_distribution<double> normal;
        Eigen::Quaterniond q(normal(engine_), normal(engine_), normal(engine_), normal(engine_));
        return q.normalized();
    }
    Eigen::Matrix3d rotation() { return quaternion().toRotationMatrix(); }
    Eigen::Vector3d vector(double scale = 1.0)
    {
        return {uniform(-scale, scale), uniform(-scale, scale), uniform(-scale, scale)};
    }

private:
    std::mt19937_64 engine_;
};

// Sets the process-wide zero tolerance for one test and puts the default back afterwards.
class ScopedZeroTolerance {
public:
    explicit ScopedZeroTolerance(double tol) { SetZero(tol); }
    ~ScopedZeroTolerance() { SetZero(1e-8); }
    ScopedZeroTolerance(const ScopedZeroTolerance&) = delete;
    ScopedZeroTolerance& operator=(const ScopedZeroTolerance&) = delete;
};

}  // namespace geometry_testing
