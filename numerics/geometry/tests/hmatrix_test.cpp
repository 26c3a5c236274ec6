#include "numerics/geometry/hmatrix.h"

#include "rotation_test_support.h"

#include <gtest/gtest.h>

using namespace geometry_testing;

namespace {

Eigen::Matrix3d block(const HMatrix& h)
{
    Eigen::Matrix3d m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m(r, c) = h[c][r];
    return m;
}

HMatrix withBlock(const Eigen::Matrix3d& R, const Vector3D& t = {})
{
    HMatrix h;
    for (int c = 0; c < 3; ++c) h[c] = Vector3D(R(0, c), R(1, c), R(2, c));
    h.SetTranslation(t);
    return h;
}

double maxDifference16(const HMatrix& a, const HMatrix& b)
{
    double worst = 0.0;
    for (int n = 0; n < 16; ++n)
        worst = std::max(worst, std::fabs(a.GetMatrix()[n] - b.GetMatrix()[n]));
    return worst;
}

}  // namespace

TEST(HMatrix, StorageIsColumnByColumn)
{
    const HMatrix h(1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1);
    EXPECT_EQ(h.GetMatrix()[12], 5.0);
    EXPECT_EQ(h.GetMatrix()[13], 6.0);
    EXPECT_EQ(h.GetMatrix()[14], 7.0);
    EXPECT_TRUE((h.GetTranslation() == Vector3D(5, 6, 7)));
    const HMatrix rows(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(rows[1][0], 2.0);  // element (0, 1)
    EXPECT_EQ(rows.GetMatrix()[1], 5.0);
    const HMatrix copy(rows.GetMatrix());
    EXPECT_EQ(maxDifference16(copy, rows), 0.0);
    double a[4][4];
    rows.ToMAT4(a);
    EXPECT_EQ(a[2][3], 12.0);
    HMatrix back;
    back.FromMAT4(a);
    EXPECT_EQ(maxDifference16(back, rows), 0.0);
}

TEST(HMatrix, TheLeftOperandIsAppliedFirst)
{
    HMatrix a, b;
    a.SetTranslation(Vector3D(1, 0, 0));
    b.RotateZ(pi / 2);
    EXPECT_TRUE(((a * b) * Vector3D() == Vector3D(0, 1, 0)));
    EXPECT_TRUE(((b * a) * Vector3D() == Vector3D(1, 0, 0)));
    HMatrix c = a;
    c *= b;
    EXPECT_EQ(maxDifference16(c, a * b), 0.0);
    RandomRotations random(81);
    const HMatrix p = withBlock(random.rotation(), Vector3D(1, 2, 3));
    const HMatrix q = withBlock(random.rotation(), Vector3D(-1, 0, 4));
    const Vector3D point(0.3, -0.2, 0.9);
    EXPECT_LE(((p * q) * point - q * (p * point)).Norm(), 1e-14);
    EXPECT_LE(maxDifference16(p / q, p * ~q), 0.0);
    HMatrix r = p;
    r /= q;
    EXPECT_LE(maxDifference16(r * q, p), 1e-14);
    EXPECT_DOUBLE_EQ(p.TransformOnZ(point.x, point.y, point.z), (p * point).z);
}

TEST(HMatrix, RigidInverse)
{
    RandomRotations random(82);
    const HMatrix a = withBlock(random.rotation(), Vector3D(1, -2, 3));
    HMatrix inPlace = a;
    !inPlace;
    EXPECT_EQ(maxDifference16(inPlace, ~a), 0.0);
    EXPECT_LE(maxDifference16(a * ~a, HMatrix()), 1e-15);
    const Vector3D p(4, 5, 6);
    EXPECT_LE(((~a) * (a * p) - p).Norm(), 1e-14);
}

TEST(HMatrix, TurnsAboutOwnAndMainAxes)
{
    HMatrix own, absolute;
    own.RotateY(pi / 2);
    absolute.RotateAbsY(pi / 2);
    EXPECT_TRUE((own.GetX() == Vector3D(0, 0, -1)));
    EXPECT_TRUE((own.GetZ() == Vector3D(1, 0, 0)));
    EXPECT_LE(maxDifference16(own, absolute), 1e-16);

    RandomRotations random(83);
    const Eigen::Matrix3d R = random.rotation();
    const Vector3D t(1, 2, 3);
    for (int axisIndex = 0; axisIndex < 3; ++axisIndex) {
        const double angle = random.uniform(-pi, pi);
        const Eigen::Matrix3d turn = Eigen::AngleAxisd(angle, axis(axisIndex)).toRotationMatrix();
        HMatrix post = withBlock(R, t), pre = withBlock(R, t);
        post.Rotate(axisIndex, angle);
        pre.RotateAbs(axisIndex, angle);
        EXPECT_LE(maxDifference(block(post), R * turn), 1e-15) << axisIndex;
        EXPECT_LE(maxDifference(block(pre), turn * R), 1e-15) << axisIndex;
        EXPECT_TRUE((post.GetTranslation() == t && pre.GetTranslation() == t));
    }
    HMatrix untouched = withBlock(R, t);
    untouched.Rotate(3, 1.0);
    untouched.RotateAbs(-1, 1.0);
    EXPECT_EQ(maxDifference16(untouched, withBlock(R, t)), 0.0);
}

TEST(HMatrix, TranslationAndScaling)
{
    HMatrix h;
    h += Vector3D(1, 2, 3);
    h.Translate(Vector3D(1, 1, 1));
    h -= Vector3D(0, 0, 1);
    EXPECT_TRUE((h.GetTranslation() == Vector3D(2, 3, 3)));
    EXPECT_TRUE(((h + Vector3D(1, 0, 0)).GetTranslation() == Vector3D(3, 3, 3)));
    EXPECT_TRUE(((h - Vector3D(1, 0, 0)).GetTranslation() == Vector3D(1, 3, 3)));
    h.SetTranslation(1, 9);
    h.SetTranslation(3, 100);  // not a component: nothing happens
    EXPECT_TRUE((h.GetTranslation() == Vector3D(2, 9, 3)));
    h.ScaleTranslation(2);
    EXPECT_TRUE((h.GetTranslation() == Vector3D(4, 18, 6)));

    const HMatrix scaled = h * 3;
    EXPECT_EQ(scaled[0][0], 3.0);
    EXPECT_TRUE((scaled.GetTranslation() == h.GetTranslation()));
    EXPECT_EQ(scaled.GetMatrix()[15], 1.0);
    HMatrix unscaled = scaled;
    unscaled.UnScale();
    EXPECT_LE(maxDifference16(unscaled, h), 1e-15);
    EXPECT_LE(maxDifference16(scaled / 3, h), 1e-15);

    HMatrix degenerate = h * 0.0;
    degenerate.UnScale();
    EXPECT_EQ(degenerate[1][1], 0.0);

    HMatrix rowThree;
    rowThree.Scale(Vector3D(1, 1, 1));
    rowThree.Scale(1, 5);
    rowThree.Scale(4, 5);
    EXPECT_EQ(rowThree.GetMatrix()[7], 0.0);
    EXPECT_EQ(maxDifference16(h + rowThree - rowThree, h), 0.0);

    HMatrix rotationOnly = h;
    rotationOnly.SetRotation(withBlock(Eigen::Matrix3d::Identity() * 2));
    EXPECT_EQ(rotationOnly[2][2], 2.0);
    EXPECT_TRUE((rotationOnly.GetTranslation() == h.GetTranslation()));
}

TEST(HMatrix, EulerAnglesAreTheTurnsAboutMobileAxes)
{
    HMatrix h;
    h.FromEuler(0.1, -0.2, 0.3);
    const double given[3] = {0.1, -0.2, 0.3};
    EXPECT_LE(maxDifference(block(h), sequenceMatrix({0, 1, 2}, given)), 1e-15);
    double rx, ry, rz;
    h.ToEuler(rx, ry, rz);
    EXPECT_NEAR(rx, 0.1, 1e-15);
    EXPECT_NEAR(ry, 2 * pi - 0.2, 1e-15);
    EXPECT_NEAR(rz, 0.3, 1e-15);

    RandomRotations random(84);
    for (int trial = 0; trial < 200; ++trial) {
        const Eigen::Matrix3d R = random.rotation();
        double ang[3];
        withBlock(R).ToEuler(ang);
        for (double a : ang) {
            EXPECT_GE(a, 0.0);
            EXPECT_LT(a, 2 * pi);
        }
        EXPECT_LE(maxDifference(sequenceMatrix({0, 1, 2}, ang), R), 1e-12);
    }
}

// Close to ry = pi/2 the angles once came from a cruder formula within 0.005 of it.
TEST(HMatrix, EulerAnglesNearTheSingularConfiguration)
{
    for (double middle : {pi / 2, -pi / 2})
        for (double nearness : {0.0, 1e-12, 1e-9, 1e-6, 1e-3, 4e-3}) {
            const double given[3] = {0.4, middle - nearness, -1.2};
            HMatrix h;
            h.FromEuler(given);
            double ang[3];
            h.ToEuler(ang);
            EXPECT_LE(maxDifference(sequenceMatrix({0, 1, 2}, ang), block(h)), 1e-12)
                << middle << ' ' << nearness;
        }
    HMatrix locked;
    locked.FromEuler(0.4, pi / 2, -1.2);
    double ang[3];
    locked.ToEuler(ang);
    EXPECT_EQ(ang[0], 0.0);
}

TEST(HMatrix, FromEulerOfAnArrayStartsFromTheIdentity)
{
    HMatrix h;
    h.SetTranslation(Vector3D(1, 2, 3));
    const double ang[3] = {0, 0, pi / 2};
    h.FromEuler(ang);
    EXPECT_TRUE((h.GetTranslation() == Vector3D()));
    EXPECT_TRUE((h.GetX() == Vector3D(0, 1, 0)));
    HMatrix kept;
    kept.SetTranslation(Vector3D(1, 2, 3));
    kept.FromEuler(0, 0, pi / 2);
    EXPECT_TRUE((kept.GetTranslation() == Vector3D(1, 2, 3)));
    kept.FromEuler(std::nan(""), 0, 0);
    EXPECT_TRUE((kept.GetX() == Vector3D(0, 1, 0)));
}

TEST(HMatrix, RebuildsTheBasisAroundAGivenAxis)
{
    const double s = std::sqrt(0.5);
    HMatrix h;
    h.SetTranslation(Vector3D(1, 2, 3));
    h.ReComputeBasis_GivenY(Vector3D(1, 1, 0));
    EXPECT_TRUE((h.GetX() == Vector3D(s, -s, 0)));
    EXPECT_TRUE((h.GetY() == Vector3D(s, s, 0)));
    EXPECT_TRUE((h.GetZ() == Vector3D(0, 0, 1)));
    EXPECT_TRUE((h.GetTranslation() == Vector3D(1, 2, 3)));

    HMatrix other;
    other.ReComputeBasis_GivenY(Vector3D(0, 0, 1));  // Y x Z_old vanishes: the second path
    EXPECT_TRUE((other.GetY() == Vector3D(0, 0, 1)));
    EXPECT_TRUE((other.GetZ() == Vector3D(0, -1, 0)));
    EXPECT_TRUE((other.GetX() == Vector3D(1, 0, 0)));

    RandomRotations random(85);
    for (int given = 0; given < 3; ++given) {
        HMatrix m = withBlock(random.rotation());
        const Vector3D v(random.vector().data());
        if (given == 0) m.ReComputeBasis_GivenX(v);
        if (given == 1) m.ReComputeBasis_GivenY(v);
        if (given == 2) m.ReComputeBasis_GivenZ(v);
        const Eigen::Matrix3d B = block(m);
        EXPECT_LE(maxDifference(B.transpose() * B, Eigen::Matrix3d::Identity()), 1e-14);
        EXPECT_NEAR(B.determinant(), 1.0, 1e-14);
        EXPECT_TRUE((m[given] == !v));
    }

    // A degenerate old basis leaves null axes rather than NaN.
    HMatrix flat = withBlock(Eigen::Matrix3d::Zero());
    flat.ReComputeBasis_GivenZ(Vector3D(0, 0, 1));
    for (int n = 0; n < 16; ++n) EXPECT_TRUE(std::isfinite(flat.GetMatrix()[n]));
}
