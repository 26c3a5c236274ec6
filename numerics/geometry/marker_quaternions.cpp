#include "numerics/geometry/marker_quaternions.h"

#include "numerics/geometry/quaternion.h"
#include "numerics/geometry/segment_frames.h"
#include "numerics/geometry/vector_ops.h"
#include "numerics/geometry/zero_tolerance.h"

#include <cmath>

namespace {

int quaternionOfFrame(bool built, const double* R, double* q)
{
    if (!built) return 0;
    const Quaternion frame(R, 3);
    q[0] = frame.w;
    q[1] = frame.x;
    q[2] = frame.y;
    q[3] = frame.z;
    return 1;
}

}  // namespace

int GetQuaternion(const double* d1, const double* d2, double* q)
{
    double R[9];
    return quaternionOfFrame(frameV(d1, d2, 0, 1, R, 3) != 0, R, q);
}

int GetQuaternion2P(const double* p0, const double* p1, double* q, int a, int b)
{
    double direction[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    // The direction is normalised before the frame sees it, so coincident points must be caught
    // here.
    if (!(std::sqrt(dotprod(direction, direction)) > movalt::numerics::zeroTolerance())) return 0;
    normalize(direction);
    double u[3], v[3];
    MakeOrthonormalBasis(u, v, direction);
    double R[9];
    return quaternionOfFrame(frameV(direction, u, a, b, R, 3) != 0, R, q);
}

int GetQuaternion(const double* p0, const double* p1, const double* p2, double* q, int a, int b)
{
    double R[9];
    return quaternionOfFrame(frameP(p0, p1, p2, a, b, R, 3) != 0, R, q);
}
