#include "numerics/geometry/planes.h"

#include "numerics/geometry/vector_ops.h"

void projectionMatrix(double M[4][4], const double* a, const double* b)
{
    const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) M[r][c] = (r == c ? dot : 0.0) - a[r] * b[c];
}

void findPlane(double* plane, const double* p0, const double* p1, const double* p2)
{
    const double d1[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    const double d2[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
    double n[3];
    crossprod(d1, d2, n);
    plane[0] = n[0];
    plane[1] = n[1];
    plane[2] = n[2];
    plane[3] = 0.0 - dotprod(n, p0);  // 0, not -0, for a null normal
}
