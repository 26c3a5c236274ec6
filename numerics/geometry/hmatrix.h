#pragma once

#include "numerics/geometry/vector3d.h"

// A 4 x 4 homogeneous transform of doubles stored column by column: element (row r, column c) is
// m[4c + r]. Columns 0, 1 and 2 of the rotation block are the frame's X, Y and Z axes in main
// coordinates and column 3 (m[12..14]) its origin, so that M . p takes a point from the frame's
// coordinates to main ones; row 3 is (0, 0, 0, 1) for a rigid transform.
class HMatrix {
public:
    // The identity.
    HMatrix() { LoadIdentity(); }
    // Sixteen values in storage order (column by column).
    explicit HMatrix(const double* m16)
    {
        for (int n = 0; n < 16; ++n) m_[n] = m16[n];
    }
    // Sixteen values in row order: element (r, c) = a[4r + c].
    HMatrix(double a0, double a1, double a2, double a3, double a4, double a5, double a6, double a7,
            double a8, double a9, double a10, double a11, double a12, double a13, double a14,
            double a15);

    void LoadIdentity()
    {
        for (int n = 0; n < 16; ++n) m_[n] = n % 5 == 0 ? 1.0 : 0.0;
    }
    double* GetMatrix() { return m_; }
    const double* GetMatrix() const { return m_; }

    // Column c (0 to 3, unchecked) as a vector: h[c][r] is element (r, c) for r < 3.
    Vector3D& operator[](int c);
    const Vector3D& operator[](int c) const;
    Vector3D GetX() const { return (*this)[0]; }
    Vector3D GetY() const { return (*this)[1]; }
    Vector3D GetZ() const { return (*this)[2]; }
    void SetX(const Vector3D& v) { (*this)[0] = v; }
    void SetY(const Vector3D& v) { (*this)[1] = v; }
    void SetZ(const Vector3D& v) { (*this)[2] = v; }

    Vector3D GetTranslation() const { return (*this)[3]; }
    double* GetTranslationPtr() { return m_ + 12; }
    const double* GetTranslationPtr() const { return m_ + 12; }
    void SetTranslation(const Vector3D& t) { (*this)[3] = t; }
    void SetTranslation(const double* t) { (*this)[3] = Vector3D(t); }
    // Translation component i; other values of i do nothing.
    void SetTranslation(int i, double v);

    // Copies with the translation moved by +-v, and the same in place (Translate adds).
    HMatrix operator+(const Vector3D& v) const;
    HMatrix operator-(const Vector3D& v) const;
    HMatrix& operator+=(const Vector3D& v);
    HMatrix& operator-=(const Vector3D& v);
    void Translate(const Vector3D& v) { *this += v; }

    // The nine elements of the rotation block scaled by k; translation and row 3 unchanged.
    HMatrix operator*(double k) const;
    HMatrix operator/(double k) const;
    HMatrix& operator*=(double k);
    HMatrix& operator/=(double k);

    // Element by element over all sixteen.
    HMatrix operator+(const HMatrix& b) const;
    HMatrix operator-(const HMatrix& b) const;

    // Composition in which the left operand is applied first: (a * b) . p = b . (a . p).
    HMatrix operator*(const HMatrix& b) const;
    HMatrix& operator*=(const HMatrix& b);
    // Composition with the rigid inverse of b.
    HMatrix operator/(const HMatrix& b) const;
    HMatrix& operator/=(const HMatrix& b);

    // Rigid inverse: rotation block transposed, translation -R't, row 3 kept. ~ makes a new matrix,
    // ! inverts in place.
    HMatrix operator~() const;
    HMatrix& operator!();

    // The transformed point M . p, and only its third component.
    Vector3D operator*(const Vector3D& p) const;
    double TransformOnZ(double x, double y, double z) const;

    // Turns about the frame's own axes (the matrix post-multiplied by the elementary rotation);
    // translation unchanged. Rotate takes axis 0, 1 or 2; other values do nothing.
    void RotateX(double a);
    void RotateY(double a);
    void RotateZ(double a);
    void Rotate(int axis, double a);
    // Turns about the main axes (the rotation block pre-multiplied); translation unchanged.
    void RotateAbsX(double a);
    void RotateAbsY(double a);
    void RotateAbsZ(double a);
    void RotateAbs(int axis, double a);

    void ScaleTranslation(double k);
    // Divides the rotation block by the length of column 0; a null column 0 leaves it unchanged.
    void UnScale();
    // Multiplies elements (3, 0), (3, 1), (3, 2) by s.x, s.y, s.z, or element (3, i) by k (i from
    // 0 to 2, other values do nothing).
    void Scale(const Vector3D& s);
    void Scale(int i, double k);
    // Copies the rotation block of h; translation and row 3 unchanged.
    void SetRotation(const HMatrix& h);

    // Rebuild an orthonormal basis whose given axis follows v, keeping the old basis as close as
    // possible; the translation is not touched. A null v leaves that axis as given.
    void ReComputeBasis_GivenX(const Vector3D& v);
    void ReComputeBasis_GivenY(const Vector3D& v);
    void ReComputeBasis_GivenZ(const Vector3D& v);

    // a[r][c] = element (r, c), all sixteen, and back.
    void ToMAT4(double a[4][4]) const;
    void FromMAT4(const double a[4][4]);

    // Rotation block = R_X(rx) . R_Y(ry) . R_Z(rz) (turns about the mobile axes); the other
    // elements unchanged, or with the array form, reset to the identity first. Angles that are not
    // finite leave the block unchanged.
    void FromEuler(double rx, double ry, double rz);
    void FromEuler(const double* ang);
    // The inverse of FromEuler: angles in [0, 2 pi) whose FromEuler gives the rotation block. At the
    // singular configuration (ry = pi/2 or 3 pi/2) rx is 0. A block with a non-finite element gives
    // (0, 0, 0).
    void ToEuler(double& rx, double& ry, double& rz) const;
    void ToEuler(double* ang) const;

private:
    double& at(int r, int c) { return m_[4 * c + r]; }
    double at(int r, int c) const { return m_[4 * c + r]; }
    void turnColumns(int first, int second, double a);
    void turnBlockAbout(int axis, double a);

    double m_[16];
};
