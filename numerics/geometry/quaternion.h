#pragma once

#include "numerics/geometry/hmatrix.h"
#include "numerics/geometry/vector3d.h"

// A unit quaternion for a 3-D rotation, stored x, y, z, w (vector part first, scalar last) and
// nothing else: modules read the four components by position. Arrays of four numbers that cross
// the interface are ordered w, x, y, z.
//
// Its rotation matrix R(q), row by row,
//   1 - 2y^2 - 2z^2   2xy - 2wz         2xz + 2wy
//   2xy + 2wz         1 - 2x^2 - 2z^2   2yz - 2wx
//   2xz - 2wy         2yz + 2wx         1 - 2x^2 - 2y^2
// maps local coordinates to main ones for a frame of orientation q, in the same sense as the frame
// matrices of the segment routines and the rotation block of HMatrix.
//
// Normalising divides by the norm; a zero quaternion, or one with a component that is not finite,
// becomes the identity.
class Quaternion {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;

    // The identity.
    Quaternion() = default;
    // The four numbers, scalar first, normalised.
    Quaternion(double w, double x, double y, double z);
    // a = {w, x, y, z}, normalised.
    explicit Quaternion(const double* a);
    // The rotation matrix R (element (r, c) at R[r * ld + c]) by BuildFromMatrix, normalised.
    Quaternion(const double* R, int ld);

    // Builders: they replace the quaternion and return it. Only BuildFromAxisAngle normalises.
    // From a rotation matrix: R(q) = R, with w >= 0 (w = 0 for a half turn, whose quaternion has
    // the component of the largest diagonal element positive).
    Quaternion& BuildFromMatrix1(const double* R, int ld);
    // The conjugate of BuildFromMatrix1 for the same rotation matrix (R read in the transposed
    // sense).
    Quaternion& BuildFromMatrix2(const double* R, int ld);
    Quaternion& BuildFromMatrix(const double* R, int ld) { return BuildFromMatrix1(R, ld); }
    // R(q) = the rotation block of h.
    Quaternion& BuildFromMatrix(const HMatrix& h);
    // A turn by angle about axis; an axis shorter than 1e-7 gives the identity.
    Quaternion& BuildFromAxisAngle(const Vector3D& axis, double angle);
    Quaternion& BuildFromAxisAngle(const double* axis, double angle);
    // R(q) = R_X(rx) . R_Y(ry) . R_Z(rz), the rotation of HMatrix::FromEuler.
    Quaternion& BuildFromEuler1(double rx, double ry, double rz);
    // R(q) = R_Z(rz) . R_Y(ry) . R_X(rx): the inverse of ToEuler.
    Quaternion& BuildFromEuler2(double rx, double ry, double rz);

    // The exponential of the vector part (x, y, z): a unit quaternion; w is not used.
    Quaternion& Exp();
    // The quaternion logarithm: w = ln |q|, (x, y, z) = atan2(v, w) / v . (x, y, z) with v the
    // length of the vector part, so that Exp(Log(q)) = q for a unit quaternion. For a real
    // negative q (a full turn) the vector part is (pi, 0, 0); a zero quaternion gives 0.
    Quaternion& Log();
    // Inverse in place, not normalised.
    Quaternion& operator!();
    // Negates x, y and z in place.
    Quaternion& AutoConjugate();

    Quaternion GetNormalized() const;
    double GetSquareNorm() const { return x * x + y * y + z * z + w * w; }
    // The conjugate and the inverse, normalised.
    Quaternion GetConjugated() const;
    Quaternion operator~() const;
    // The HMatrix whose rotation block is R(q), translation 0.
    HMatrix ToMatrix() const;
    // Linear blend t . q2 + (1 - t) . this, normalised.
    Quaternion Lerp(const Quaternion& q2, double t) const;
    // Spherical blend from this quaternion (t = 0) to q2 (t = 1) along the great circle through
    // both, without choosing the shorter of q2 and -q2, not normalised. Changes the quaternion
    // itself and returns a copy. When q2 is opposite (their dot product within the zero tolerance
    // of -1) the path is the half circle through the perpendicular quaternion whose stored
    // x, y, z, w are -y, x, -w, z.
    Quaternion Slerp(const Quaternion& q2, double t);

    // Angles of R(q) (not normalised first) for the sequences YZX, XZY and XYZ of rtocardan:
    // solution 1 when which is 0, else solution 2. Return 1 (0, ang untouched, for a quaternion
    // that is not finite).
    int ToCardanYZX(double* ang, int which) const;
    int ToCardanXZY(double* ang, int which) const;
    int ToCardanXYZ(double* ang, int which) const;
    // Normalises the quaternion, then: for a turn about one coordinate axis, that axis's angle
    // 2 acos(w), negative when the axis points the negative way, the other two 0; otherwise
    // solution 2 of the XYZ angles (which is not used). Returns 1.
    int ToCardan2(double* ang, int which);
    // The XYZ angles of R(q), each in [0, 2 pi), as HMatrix::ToEuler gives them. Returns 1.
    int ToCardan(double* ang) const;
    // Normalises the quaternion, then ang with R(q) = R_Z(ang[2]) . R_Y(ang[1]) . R_X(ang[0]),
    // ang[1] in [-pi/2, pi/2], the others in [-pi, pi]; angles below 1e-6 in magnitude are 0, and
    // at the singular configuration (ang[1] = +-pi/2) ang[2] is 0.
    void ToEuler(double* ang);
    // Normalises the quaternion, then the unit axis and the angle in [0, 2 pi]; the identity gives
    // axis (0, 0, 0) and angle 0. For turns below about 0.06 degrees the axis is left unscaled
    // (shorter than 1). out receives axis x, y, z and the angle.
    void ToAxisAngle(double* out);
    void ToAxisAngle(double* axis, double& angle);

private:
    void normalise();
    int toCardanSequence(int i, int j, int k, double* ang, int which) const;
};
