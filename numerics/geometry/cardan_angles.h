#pragma once

// Rotation matrices and Cardan or Euler angle triples for any axis sequence (i, j, k), axes
// 0 = X, 1 = Y, 2 = Z, angles in radians in the order of the sequence. The rotations are about the
// mobile axes: the matrix is R = R_i(ang[0]) . R_j(ang[1]) . R_k(ang[2]) with the right-handed
// elementary rotations, for example R_Z(t) = [[cos t, -sin t, 0], [sin t, cos t, 0], [0, 0, 1]].
// k = i selects the Euler sequence i-j-i; otherwise i, j, k are three distinct axes (Cardan).
// Matrices are addressed with a leading dimension: element (row r, column c) at R[r * ld + c].

// Angle triple to rotation matrix. Returns 1, or 0 with R untouched when the sequence is not valid
// (an axis outside 0..2, j = i or j = k), ld < 3 or an angle is not finite.
int cardantor(const double* ang, int i, int j, int k, double* R, int ld);

// Rotation matrix to its two angle triples; each reproduces R through cardantor. Returns 1, or 0
// with both triples untouched for an invalid sequence, ld < 3 or a non-finite element.
// - Cardan: sol1 has its middle angle in [-pi/2, pi/2], its outer angles in [-pi, pi]; sol2 is
//   (ang[0] + pi, pi - ang[1], ang[2] + pi), brought to (-pi, pi] and, for the middle one,
//   [-pi, pi). A middle angle whose sine is at most the zero tolerance is 0.
// - Euler: sol1 has its middle angle in [0, pi]; sol2 is (ang[0] + pi, -ang[1], ang[2] + pi).
// At a singular configuration (Cardan middle angle +-pi/2, Euler middle angle 0 or pi) only the
// sum or difference of the outer angles is defined: the first angle is then 0 and the third
// carries the whole turn. The triples are exact for matrices with rounding error too.
int rtocardan(const double* R, int ld, int i, int j, int k, double* sol1, double* sol2);

// Turns an XYZ triple by three further rotations about the mobile axes, rx, then ry, then rz:
// ang becomes solution 1 of R(ang) . R_X(rx) . R_Y(ry) . R_Z(rz). Returns 1, or 0 with ang
// unchanged when a value is not finite.
int RotateCardan(double* ang, double rx, double ry, double rz);
