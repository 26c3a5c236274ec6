#include "numerics/geometry/vector_ops.h"

#include <cmath>

void crossprod(const double* a, const double* b, double* out)
{
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

void normalize(double* v)
{
    const double length = std::sqrt(dotprod(v, v));
    if (length == 0.0) return;
    for (int n = 0; n < 3; ++n) v[n] /= length;
}

double dotprod(const double* a, const double* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void Molt3(const double a[3][3], const double b[3][3], double c[3][3])
{
    double product[3][3];
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            product[r][col] = a[r][0] * b[0][col] + a[r][1] * b[1][col] + a[r][2] * b[2][col];
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) c[r][col] = product[r][col];
}

void MakeOrthonormalBasis(double* u, double* v, const double* n)
{
    double basis[3];
    if (std::fabs(n[0]) <= std::fabs(n[1])) {
        basis[0] = 0.0;
        basis[1] = -n[2];
        basis[2] = n[1];
    } else {
        basis[0] = n[2];
        basis[1] = 0.0;
        basis[2] = -n[0];
    }
    normalize(basis);
    const double nCopy[3] = {n[0], n[1], n[2]};
    u[0] = basis[0];
    u[1] = basis[1];
    u[2] = basis[2];
    crossprod(nCopy, basis, v);
}
