#include "numerics/geometry/frame_changes.h"

#include "numerics/geometry/hmatrix.h"
#include "numerics/geometry/quaternion.h"

namespace {

void apply(const HMatrix& M, double& x, double& y, double& z)
{
    const Vector3D p = M * Vector3D(x, y, z);
    x = p.x;
    y = p.y;
    z = p.z;
}

HMatrix orientation(const double* q)
{
    return Quaternion(q).ToMatrix();
}

HMatrix orientation(double rx, double ry, double rz)
{
    HMatrix M;
    M.FromEuler(rx, ry, rz);
    return M;
}

}  // namespace

void LocalToMain(double& x, double& y, double& z, const double* q)
{
    apply(orientation(q), x, y, z);
}

void MainToLocal(double& x, double& y, double& z, const double* q)
{
    apply(~orientation(q), x, y, z);
}

void RepToLocal(double& x, double& y, double& z, const double* q)
{
    LocalToMain(x, y, z, q);
}

void RepToMain(double& x, double& y, double& z, const double* q)
{
    MainToLocal(x, y, z, q);
}

void LocalToMain(double& x, double& y, double& z, double rx, double ry, double rz)
{
    apply(orientation(rx, ry, rz), x, y, z);
}

void MainToLocal(double& x, double& y, double& z, double rx, double ry, double rz)
{
    apply(~orientation(rx, ry, rz), x, y, z);
}

void LocalToMain(double* p, const double* ang)
{
    LocalToMain(p[0], p[1], p[2], ang[0], ang[1], ang[2]);
}

void MainToLocal(double* p, const double* ang)
{
    MainToLocal(p[0], p[1], p[2], ang[0], ang[1], ang[2]);
}
