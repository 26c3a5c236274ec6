#include "numerics/geometry/quaternion.h"

#include "numerics/geometry/cardan_angles.h"

#include "rotation_test_support.h"

#include <gtest/gtest.h>

using namespace geometry_testing;

namespace {

constexpr double tight = 1e-12;

Quaternion fromEigen(const Eigen::Quaterniond& q)
{
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

Eigen::Quaterniond toEigen(const Quaternion& q)
{
    return Eigen::Quaterniond(q.w, q.x, q.y, q.z);
}

Eigen::Matrix3d rotationOf(const Quaternion& q)
{
    const HMatrix h = q.ToMatrix();
    Eigen::Matrix3d m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m(r, c) = h[c][r];
    return m;
}

// The same rotation: q or -q.
double rotationDistance(const Quaternion& a, const Eigen::Quaterniond& b)
{
    const Eigen::Vector4d u(a.x, a.y, a.z, a.w), v = b.coeffs();
    return std::min((u - v).cwiseAbs().maxCoeff(), (u + v).cwiseAbs().maxCoeff());
}

void expectComponents(const Quaternion& q, double x, double y, double z, double w,
                      double tolerance = 1e-15)
{
    EXPECT_NEAR(q.x, x, tolerance);
    EXPECT_NEAR(q.y, y, tolerance);
    EXPECT_NEAR(q.z, z, tolerance);
    EXPECT_NEAR(q.w, w, tolerance);
}

const double quarterTurnZ[4] = {std::cos(pi / 4), 0, 0, std::sin(pi / 4)};

}  // namespace

TEST(Quaternion, ConstructorsNormaliseAndZeroBecomesTheIdentity)
{
    expectComponents(Quaternion(), 0, 0, 0, 1);
    expectComponents(Quaternion(0, 0, 0, 0), 0, 0, 0, 1);
    const double zero[4] = {0, 0, 0, 0};
    expectComponents(Quaternion(zero), 0, 0, 0, 1);
    expectComponents(Quaternion(2, 0, 0, 0), 0, 0, 0, 1);
    expectComponents(Quaternion(0, 3, 0, 0), 1, 0, 0, 0);
    const double wxyz[4] = {1, 2, 2, 4};
    expectComponents(Quaternion(wxyz), 0.4, 0.4, 0.8, 0.2);
    expectComponents(Quaternion(std::nan(""), 1, 0, 0), 0, 0, 0, 1);
    expectComponents(Quaternion(INFINITY, 1, 0, 0), 0, 0, 0, 1);
    expectComponents(Quaternion(1e300, 1e300, 0, 0), std::sqrt(0.5), 0, 0, std::sqrt(0.5));
    expectComponents(Quaternion(0, 0, -1e-300, 0), 0, -1, 0, 0);
}

TEST(Quaternion, StorageIsXYZW)
{
    const Quaternion q(0.5, 0.5, -0.5, 0.5);
    const double* stored = &q.x;
    EXPECT_EQ(stored[0], 0.5);
    EXPECT_EQ(stored[1], -0.5);
    EXPECT_EQ(stored[3], 0.5);
}

TEST(Quaternion, RotationMatrixAgreesWithEigen)
{
    RandomRotations random(91);
    for (int trial = 0; trial < 200; ++trial) {
        const Eigen::Quaterniond e = random.quaternion();
        EXPECT_LE(maxDifference(rotationOf(fromEigen(e)), e.toRotationMatrix()), 1e-14);
    }
    const HMatrix h = Quaternion(quarterTurnZ).ToMatrix();
    EXPECT_TRUE((h.GetX() == Vector3D(0, 1, 0)));
    EXPECT_TRUE((h.GetTranslation() == Vector3D()));
}

TEST(Quaternion, FromMatrixAgreesWithEigenAndKeepsWPositive)
{
    RandomRotations random(92);
    for (int trial = 0; trial < 500; ++trial) {
        const Eigen::Quaterniond e = random.quaternion();
        const Rows3 R = rows(e.toRotationMatrix());
        Quaternion q;
        q.BuildFromMatrix1(R.data(), 3);
        EXPECT_LE(rotationDistance(q, e), tight);
        EXPECT_GE(q.w, 0.0);
        Quaternion conjugate;
        conjugate.BuildFromMatrix2(R.data(), 3);
        EXPECT_LE(rotationDistance(conjugate, e.conjugate()), tight);
        EXPECT_LE(rotationDistance(Quaternion(R.data(), 3), e), tight);
    }
}

// Close to a half turn the trace is close to -1: reading the quaternion from it would divide
// rounding noise by a tiny number.
TEST(Quaternion, FromMatrixIsAccurateNearAHalfTurn)
{
    RandomRotations random(93);
    for (double shortOfHalf : {0.0, 1e-15, 1e-12, 1e-9, 1e-6, 1e-3})
        for (int trial = 0; trial < 20; ++trial) {
            const Eigen::Vector3d u = random.vector().normalized();
            const Eigen::Quaterniond e(Eigen::AngleAxisd(pi - shortOfHalf, u));
            const Rows3 R = rows(e.toRotationMatrix());
            EXPECT_LE(rotationDistance(Quaternion(R.data(), 3), e), tight) << shortOfHalf;
            Quaternion conjugate;
            conjugate.BuildFromMatrix2(R.data(), 3);
            EXPECT_LE(rotationDistance(conjugate, e.conjugate()), tight) << shortOfHalf;
        }
}

TEST(Quaternion, HalfTurnMatrices)
{
    const double aboutX[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
    Quaternion q;
    expectComponents(q.BuildFromMatrix1(aboutX, 3), 1, 0, 0, 0);
    const double r = std::sqrt(0.5);
    const double aboutDiagonal[9] = {-0.5, 0.5, r, 0.5, -0.5, r, r, r, 0};
    expectComponents(q.BuildFromMatrix1(aboutDiagonal, 3), 0.5, 0.5, r, 0);
}

// ToMatrix and BuildFromMatrix use the same sense: a round trip gives the quaternion back.
TEST(Quaternion, MatrixRoundTripGivesTheQuaternionBack)
{
    RandomRotations random(94);
    for (int trial = 0; trial < 100; ++trial) {
        const Quaternion q = fromEigen(random.quaternion());
        Quaternion back;
        back.BuildFromMatrix(q.ToMatrix());
        EXPECT_LE(rotationDistance(back, toEigen(q)), tight);
    }
}

TEST(Quaternion, AxisAngleAgreesWithEigen)
{
    RandomRotations random(95);
    for (int trial = 0; trial < 200; ++trial) {
        const Eigen::Vector3d axisVector = random.vector(3);
        const double angle = random.uniform(-2 * pi, 2 * pi);
        Quaternion q;
        q.BuildFromAxisAngle(axisVector.data(), angle);
        const Eigen::Quaterniond e(Eigen::AngleAxisd(angle, axisVector.normalized()));
        EXPECT_LE(rotationDistance(q, e), tight);

        double out[4];
        q.ToAxisAngle(out);
        EXPECT_GE(out[3], 0.0);
        EXPECT_LE(out[3], 2 * pi);
        const Eigen::Quaterniond back(Eigen::AngleAxisd(out[3], Eigen::Vector3d(out).normalized()));
        EXPECT_LE(rotationDistance(q, back), tight);
    }
}

TEST(Quaternion, AxisAngleEdgeCases)
{
    Quaternion q;
    expectComponents(q.BuildFromAxisAngle(Vector3D(0, 0, 2), pi / 2), 0, 0, std::sqrt(0.5),
                     std::sqrt(0.5));
    expectComponents(q.BuildFromAxisAngle(Vector3D(0, 0, 1e-8), pi / 2), 0, 0, 0, 1);
    double axisOut[3], angle = 7;
    Quaternion().ToAxisAngle(axisOut, angle);
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(axisOut[0], 0.0);
    EXPECT_EQ(axisOut[2], 0.0);
    // w at or just past 1 through rounding gives angle 0, not NaN.
    for (double w : {1.0, std::nextafter(1.0, 2.0), 1 + 1e-15}) {
        Quaternion nearIdentity;
        nearIdentity.w = w;
        nearIdentity.x = 1e-17;
        nearIdentity.ToAxisAngle(axisOut, angle);
        EXPECT_TRUE(std::isfinite(angle) && std::isfinite(axisOut[0]));
        EXPECT_LE(angle, 1e-15);
    }
}

TEST(Quaternion, EulerBuildersAgreeWithEigen)
{
    RandomRotations random(96);
    for (int trial = 0; trial < 100; ++trial) {
        const double rx = random.uniform(-pi, pi), ry = random.uniform(-pi, pi),
                     rz = random.uniform(-pi, pi);
        Quaternion q;
        q.BuildFromEuler1(rx, ry, rz);
        const Eigen::Quaterniond xyz = Eigen::AngleAxisd(rx, axis(0)) *
                                       Eigen::AngleAxisd(ry, axis(1)) *
                                       Eigen::AngleAxisd(rz, axis(2));
        EXPECT_LE(rotationDistance(q, xyz), tight);
        q.BuildFromEuler2(rx, ry, rz);
        const Eigen::Quaterniond zyx = Eigen::AngleAxisd(rz, axis(2)) *
                                       Eigen::AngleAxisd(ry, axis(1)) *
                                       Eigen::AngleAxisd(rx, axis(0));
        EXPECT_LE(rotationDistance(q, zyx), tight);
    }
}

// ToEuler inverts BuildFromEuler2, including at and around ry = +-pi/2.
TEST(Quaternion, EulerAnglesReproduceTheRotation)
{
    RandomRotations random(97);
    auto check = [](double rx, double ry, double rz) {
        Quaternion q;
        q.BuildFromEuler2(rx, ry, rz);
        const Eigen::Matrix3d R = rotationOf(q.GetNormalized());
        double ang[3];
        q.ToEuler(ang);
        Quaternion back;
        back.BuildFromEuler2(ang[0], ang[1], ang[2]);
        EXPECT_LE(maxDifference(rotationOf(back), R), tight) << rx << ' ' << ry << ' ' << rz;
        EXPECT_LE(std::fabs(ang[1]), pi / 2);
    };
    for (int trial = 0; trial < 200; ++trial)
        check(random.uniform(-pi, pi), random.uniform(-pi / 2, pi / 2), random.uniform(-pi, pi));
    for (double middle : {pi / 2, -pi / 2})
        for (double nearness : {0.0, 1e-12, 1e-9, 1e-6, 1e-4})
            check(random.uniform(-pi, pi), middle - nearness, random.uniform(-pi, pi));
}

TEST(Quaternion, AnglesOfAQuarterTurnAboutZ)
{
    Quaternion q(quarterTurnZ);
    double ang[3];
    q.ToEuler(ang);
    EXPECT_EQ(ang[0], 0.0);
    EXPECT_EQ(ang[1], 0.0);
    EXPECT_DOUBLE_EQ(ang[2], pi / 2);
    ASSERT_EQ(q.ToCardan(ang), 1);
    EXPECT_EQ(ang[0], 0.0);
    EXPECT_EQ(ang[1], 0.0);
    EXPECT_DOUBLE_EQ(ang[2], pi / 2);
    ASSERT_EQ(q.ToCardanXYZ(ang, 0), 1);
    EXPECT_EQ(ang[0], 0.0);
    EXPECT_EQ(ang[1], 0.0);
    EXPECT_DOUBLE_EQ(ang[2], pi / 2);
}

TEST(Quaternion, CardanAnglesFollowTheirSequences)
{
    RandomRotations random(98);
    for (int trial = 0; trial < 50; ++trial) {
        const Eigen::Quaterniond e = random.quaternion();
        const Quaternion q = fromEigen(e);
        struct Conversion {
            int (Quaternion::*convert)(double*, int) const;
            Sequence sequence;
        };
        for (const Conversion& c : {Conversion{&Quaternion::ToCardanYZX, {1, 2, 0}},
                                    Conversion{&Quaternion::ToCardanXZY, {0, 2, 1}},
                                    Conversion{&Quaternion::ToCardanXYZ, {0, 1, 2}}})
            for (int which : {0, 1}) {
                double ang[3];
                ASSERT_EQ((q.*c.convert)(ang, which), 1);
                EXPECT_LE(maxDifference(sequenceMatrix(c.sequence, ang), e.toRotationMatrix()),
                          tight);
            }
        double ang[3];
        ASSERT_EQ(q.ToCardan(ang), 1);
        for (double a : ang) EXPECT_TRUE(a >= 0.0 && a < 2 * pi);
        EXPECT_LE(maxDifference(sequenceMatrix({0, 1, 2}, ang), e.toRotationMatrix()), tight);
    }
}

TEST(Quaternion, CardanAnglesOfTurnsAboutOneAxisKeepTheirSign)
{
    for (int a = 0; a < 3; ++a)
        for (double angle : {0.7, -0.7, 2.5, -2.5}) {
            Quaternion q;
            q.BuildFromAxisAngle(axis(a).data(), angle);
            double ang[3];
            ASSERT_EQ(q.ToCardan2(ang, 0), 1);
            for (int n = 0; n < 3; ++n) EXPECT_NEAR(ang[n], n == a ? angle : 0.0, 1e-14);
        }
    const Eigen::Quaterniond general = Eigen::AngleAxisd(0.3, axis(0)) *
                                       Eigen::AngleAxisd(0.2, axis(1)) *
                                       Eigen::AngleAxisd(-0.4, axis(2));
    double ang[3];
    Quaternion q = fromEigen(general);
    ASSERT_EQ(q.ToCardan2(ang, 0), 1);
    EXPECT_NEAR(ang[1], pi - 0.2, 1e-14);  // the second solution
    EXPECT_LE(maxDifference(sequenceMatrix({0, 1, 2}, ang), general.toRotationMatrix()), tight);
}

TEST(Quaternion, LogIsTheQuaternionLogarithm)
{
    RandomRotations random(99);
    for (int trial = 0; trial < 200; ++trial) {
        const Eigen::Quaterniond e = random.quaternion();  // w of either sign
        Quaternion q = fromEigen(e);
        q.Log();
        // log q = (0, theta u) for q = (cos theta, sin theta u), theta in [0, pi].
        const double theta = std::atan2(e.vec().norm(), e.w());
        const Eigen::Vector3d expected = theta * e.vec().normalized();
        EXPECT_NEAR(q.w, 0.0, 1e-15);
        EXPECT_LE((Eigen::Vector3d(q.x, q.y, q.z) - expected).cwiseAbs().maxCoeff(), 1e-14);
        q.Exp();
        EXPECT_LE((Eigen::Vector4d(q.x, q.y, q.z, q.w) - e.coeffs()).cwiseAbs().maxCoeff(), 1e-14);
    }
    Quaternion scaled;
    scaled.w = 2.0;  // not normalised: the scalar part of the logarithm is ln 2
    scaled.Log();
    expectComponents(scaled, 0, 0, 0, std::log(2.0));
    Quaternion fullTurn;
    fullTurn.w = -1.0;
    fullTurn.Log();
    expectComponents(fullTurn, pi, 0, 0, 0);
    Quaternion zero;
    zero.w = 0.0;
    zero.Log();
    expectComponents(zero, 0, 0, 0, 0);
}

TEST(Quaternion, ExpOfTheVectorPart)
{
    Quaternion q;
    q.x = pi / 4;
    q.w = 5.0;  // not used
    q.Exp();
    expectComponents(q, std::sin(pi / 4), 0, 0, std::cos(pi / 4));
    Quaternion tiny;
    tiny.x = 1e-10;
    tiny.Exp();
    expectComponents(tiny, 1e-10, 0, 0, 1);
}

TEST(Quaternion, InverseAndConjugate)
{
    const Quaternion q(0.5, 0.5, -0.5, 0.5);
    expectComponents(q.GetConjugated(), -0.5, 0.5, -0.5, 0.5);
    expectComponents(~q, -0.5, 0.5, -0.5, 0.5);
    Quaternion raw;
    raw.x = 2;
    raw.w = 2;
    Quaternion inPlace = raw;
    !inPlace;
    expectComponents(inPlace, -0.25, 0, 0, 0.25);  // not normalised
    expectComponents(~raw, -std::sqrt(0.5), 0, 0, std::sqrt(0.5));
    inPlace = raw;
    inPlace.AutoConjugate();
    expectComponents(inPlace, -2, 0, 0, 2);
    expectComponents(raw.GetNormalized(), std::sqrt(0.5), 0, 0, std::sqrt(0.5));
    EXPECT_DOUBLE_EQ(raw.GetSquareNorm(), 8.0);
    Quaternion zero;
    zero.w = 0;
    expectComponents(zero.GetNormalized(), 0, 0, 0, 1);
}

TEST(Quaternion, SlerpAgreesWithEigenOnTheShortArc)
{
    RandomRotations random(100);
    for (int trial = 0; trial < 100; ++trial) {
        Eigen::Quaterniond a = random.quaternion(), b = random.quaternion();
        if (a.dot(b) < 0) b.coeffs() = -b.coeffs();
        const double t = random.uniform(0, 1);
        Quaternion p = fromEigen(a);
        const Quaternion result = p.Slerp(fromEigen(b), t);
        const Eigen::Quaterniond expected = a.slerp(t, b);
        EXPECT_LE((Eigen::Vector4d(result.x, result.y, result.z, result.w) - expected.coeffs())
                      .cwiseAbs()
                      .maxCoeff(),
                  tight);
        EXPECT_LE((Eigen::Vector4d(p.x, p.y, p.z, p.w) - expected.coeffs()).cwiseAbs().maxCoeff(),
                  tight);
    }
}

// Without the sign flip the blend follows the long arc when the dot product is negative; either
// way it runs from one end to the other at constant speed on the unit sphere.
TEST(Quaternion, SlerpRunsFromOneEndToTheOther)
{
    RandomRotations random(101);
    for (int trial = 0; trial < 50; ++trial) {
        const Quaternion a = fromEigen(random.quaternion());
        Quaternion b = fromEigen(random.quaternion());
        if (trial == 0) b = Quaternion(-a.w, -a.x, -a.y, -a.z);  // exactly opposite
        for (double t : {0.0, 0.25, 0.5, 1.0}) {
            Quaternion p = a;
            p.Slerp(b, t);
            EXPECT_NEAR(p.GetSquareNorm(), 1.0, 1e-14) << trial << ' ' << t;
            if (t == 0.0) {
                EXPECT_LE(rotationDistance(p, toEigen(a)), 1e-15);
            }
            if (t == 1.0) {
                EXPECT_LE((Eigen::Vector4d(p.x, p.y, p.z, p.w) - toEigen(b).coeffs())
                              .cwiseAbs()
                              .maxCoeff(),
                          1e-14);
            }
        }
    }
}

TEST(Quaternion, LerpIsNormalised)
{
    const Quaternion a(quarterTurnZ), b;
    const Quaternion half = a.Lerp(b, 0.5);
    EXPECT_NEAR(half.GetSquareNorm(), 1.0, 1e-15);
    EXPECT_NEAR(half.z / half.w, std::tan(pi / 8), 1e-15);
    expectComponents(a.Lerp(b, 1.0), 0, 0, 0, 1);
    expectComponents(a, 0, 0, std::sin(pi / 4), std::cos(pi / 4));
}
