#pragma once

// A 3-D vector of three doubles x, y, z, stored in this order with nothing else, so that a
// pointer to x addresses the three values (GetCoord).
class Vector3D {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    Vector3D() = default;
    Vector3D(double x, double y, double z) : x(x), y(y), z(z) {}
    explicit Vector3D(const double* a) : x(a[0]), y(a[1]), z(a[2]) {}

    void SetCoord(double nx, double ny, double nz)
    {
        x = nx;
        y = ny;
        z = nz;
    }
    void SetCoord(const double* a) { SetCoord(a[0], a[1], a[2]); }
    double* GetCoord() { return &x; }
    const double* GetCoord() const { return &x; }
    void GetCoord(double* a) const
    {
        a[0] = x;
        a[1] = y;
        a[2] = z;
    }
    // Component 0, 1 or 2; any other index is component 2 (no range error can occur).
    double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

    Vector3D operator+(const Vector3D& b) const { return {x + b.x, y + b.y, z + b.z}; }
    Vector3D operator-(const Vector3D& b) const { return {x - b.x, y - b.y, z - b.z}; }
    Vector3D& operator+=(const Vector3D& b) { return *this = *this + b; }
    Vector3D& operator-=(const Vector3D& b) { return *this = *this - b; }
    Vector3D operator*(double k) const { return {x * k, y * k, z * k}; }
    Vector3D operator/(double k) const { return {x / k, y / k, z / k}; }
    Vector3D& operator*=(double k) { return *this = *this * k; }
    Vector3D& operator/=(double k) { return *this = *this / k; }
    Vector3D operator-() const { return {-x, -y, -z}; }

    // Dot product.
    double operator*(const Vector3D& b) const { return x * b.x + y * b.y + z * b.z; }
    // Cross product this x b. Mind the precedence of ^ below == and +: parenthesise it.
    Vector3D operator^(const Vector3D& b) const
    {
        return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x};
    }
    double Norm() const;
    double operator~() const { return Norm(); }
    double SquareNorm() const { return x * x + y * y + z * z; }
    // Unit vector; a vector of length exactly 0 gives (0, 0, 0).
    Vector3D operator!() const;

    // Equal when every component differs by at most the zero tolerance.
    bool operator==(const Vector3D& b) const;
    bool operator!=(const Vector3D& b) const { return !(*this == b); }

    // Angle to b in [0, pi]; 0 when either vector is null.
    double Angle(const Vector3D& b) const;

    // Spherical coordinates: r the length, theta from +Z (raised to 0.017 near +Z, so that a camera
    // orbiting about Z never reaches the pole), phi from +X toward +Y. All 0 for a null vector.
    void ToSpherical(double& r, double& theta, double& phi) const;
    void FromSpherical(double r, double theta, double phi);
};
