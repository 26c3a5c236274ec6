#pragma once

// Small vector helpers on arrays of three doubles (x, y, z) and on row-major 3 x 3 matrices.
// The outputs may be the same arrays as the inputs.

// out = a x b
void crossprod(const double* a, const double* b, double* out);
// Divides v by its length; a vector of length exactly 0 stays as it is.
void normalize(double* v);
double dotprod(const double* a, const double* b);
// c = a . b
void Molt3(const double a[3][3], const double b[3][3], double c[3][3]);
// Two unit vectors u and v that complete the unit vector n to a right-handed basis (u, v, n):
// u is taken in the coordinate plane that avoids the smaller of n.x and n.y, v = n x u. A null n
// has no basis: u and v are then null.
void MakeOrthonormalBasis(double* u, double* v, const double* n);
