#pragma once

// Orthonormal segment frames. A frame matrix R holds the frame's local axes as its columns, element
// (row r, column c) at R[r * ld + c]: it maps local coordinates to main ones (p_main = R . p_local).
// Axes are numbered 0 = X, 1 = Y, 2 = Z.

// Right-handed frame with local axis a along d1, local axis b in the plane of d1 and d2 on the side
// of d2, and the third axis normal to that plane. Returns 1, or 0 with R untouched when a or b is
// not an axis, a = b, ld < 3, d1 is null or d2 is null or parallel to d1 (lengths at most the zero
// tolerance), or a vector is not finite.
int frameV(const double* d1, const double* d2, int a, int b, double* R, int ld);

// The frame of three points: frameV(p1 - p0, p2 - p0, a, b, R, ld). Coincident or collinear points
// give 0.
int frameP(const double* p0, const double* p1, const double* p2, int a, int b, double* R, int ld);
