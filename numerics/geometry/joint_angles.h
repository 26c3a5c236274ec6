#pragma once

// Angles of segment frames taken directly from marker positions or direction vectors. Each writes
// the chosen triple to ang and returns 1, or writes (0, 0, 0) and returns 0 when the frame cannot be
// built (null, coincident or collinear input, invalid axes).

// The sequences of GetCardanOrder; any other value counts as CardanXYZ.
enum CardanOrder : int {
    CardanXYZ = 0,
    CardanYZX = 1,
    CardanZXY = 2,
    CardanZYX = 3,
    CardanYXZ = 4,
    CardanXZY = 5,
    EulerXYX = 6,
    EulerXZX = 7,
    EulerYXY = 8,
    EulerYZY = 9,
    EulerZXZ = 10,
    EulerZYZ = 11,
};

// XYZ angles (solution 1) of frameV(d1, d2, 0, 1): X along d1, Y toward d2.
int GetCardanVector(const double* d1, const double* d2, double* ang);

// XYZ angles of frameP(p0, p1, p2, a, b): solution 1 when which is 0, else solution 2.
int GetCardan(const double* p0, const double* p1, const double* p2, double* ang, int a, int b,
              int which);

// Angles in the sequence order of the frame with Z along p1 - p0 and X toward p2: solution 1 when
// which is 0, else solution 2.
int GetCardanOrder(const double* p0, const double* p1, const double* p2, double* ang, int which,
                   int order);
