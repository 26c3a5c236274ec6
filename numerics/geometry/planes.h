#pragma once

// Planes a[0] x + a[1] y + a[2] z + a[3] = 0 as four doubles.

// M[r][c] = (a . b) delta(r, c) - a[r] b[c], a . b over the four terms: for points used as row
// vectors (p' = p . M) the central projection from the homogeneous point b onto the plane a.
void projectionMatrix(double M[4][4], const double* a, const double* b);

// The plane through three points, normal n = (p1 - p0) x (p2 - p0) (not normalised):
// plane = (n.x, n.y, n.z, -n . p0). Coincident or exactly collinear points give (0, 0, 0, 0).
void findPlane(double* plane, const double* p0, const double* p1, const double* p2);
