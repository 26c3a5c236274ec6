#pragma once

// Quaternions of segment frames built from marker positions or direction vectors (see
// segment_frames.h). Each writes q = (w, x, y, z) and returns 1, or returns 0 with q untouched when
// the frame cannot be built: null, coincident or collinear input, or invalid axes.

// The frame frameV(d1, d2, 0, 1): X along d1, Y toward d2.
int GetQuaternion(const double* d1, const double* d2, double* q);

// A frame whose axis a follows p1 - p0 and axis b an arbitrary direction normal to it
// (MakeOrthonormalBasis): for segments of which only the long axis is known.
int GetQuaternion2P(const double* p0, const double* p1, double* q, int a, int b);

// The frame frameP(p0, p1, p2, a, b).
int GetQuaternion(const double* p0, const double* p1, const double* p2, double* q, int a, int b);
