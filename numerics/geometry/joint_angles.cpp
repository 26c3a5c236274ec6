#include "numerics/geometry/joint_angles.h"

#include "numerics/geometry/cardan_angles.h"
#include "numerics/geometry/segment_frames.h"

namespace {

struct Sequence {
    int i, j, k;
};

Sequence sequenceOf(int order)
{
    static constexpr Sequence sequences[] = {
        {0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}, {1, 0, 2}, {0, 2, 1},
        {0, 1, 0}, {0, 2, 0}, {1, 0, 1}, {1, 2, 1}, {2, 0, 2}, {2, 1, 2},
    };
    if (order < 0 || order > EulerZYZ) return sequences[CardanXYZ];
    return sequences[order];
}

// Angles of a frame already built (or not) into R: the chosen solution, or zeros on failure.
int anglesOfFrame(bool built, const double* R, Sequence s, int which, double* ang)
{
    double sol1[3], sol2[3];
    if (built && rtocardan(R, 3, s.i, s.j, s.k, sol1, sol2)) {
        const double* chosen = which == 0 ? sol1 : sol2;
        for (int n = 0; n < 3; ++n) ang[n] = chosen[n];
        return 1;
    }
    for (int n = 0; n < 3; ++n) ang[n] = 0.0;
    return 0;
}

}  // namespace

int GetCardanVector(const double* d1, const double* d2, double* ang)
{
    double R[9];
    const bool built = frameV(d1, d2, 0, 1, R, 3) != 0;
    return anglesOfFrame(built, R, sequenceOf(CardanXYZ), 0, ang);
}

int GetCardan(const double* p0, const double* p1, const double* p2, double* ang, int a, int b,
              int which)
{
    double R[9];
    const bool built = frameP(p0, p1, p2, a, b, R, 3) != 0;
    return anglesOfFrame(built, R, sequenceOf(CardanXYZ), which, ang);
}

int GetCardanOrder(const double* p0, const double* p1, const double* p2, double* ang, int which,
                   int order)
{
    double R[9];
    const bool built = frameP(p0, p1, p2, 2, 0, R, 3) != 0;
    return anglesOfFrame(built, R, sequenceOf(order), which, ang);
}
