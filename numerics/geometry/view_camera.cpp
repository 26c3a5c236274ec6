#include "numerics/geometry/view_camera.h"

#include "platform/arithmetic.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double defaultZoom = 50.0;

}  // namespace

T3DConverter::T3DConverter()
{
    SetDefault();
    SetScreen(100.0, 100.0);
    panFactor = 1.0;
}

void T3DConverter::SetDefault()
{
    observer = {0.0, -1.0, 1.0};
    target = {0.0, 0.0, 0.0};
    SetZoom(defaultZoom);
}

void T3DConverter::ResetParam()
{
    const Vector3D sight = target - observer;
    azimuth = Azimut(sight.x, sight.y);
    elevation = Site(sight.x, sight.y, sight.z);
    cacheAngleFunctions();
}

void T3DConverter::SetScreen(double width, double height)
{
    screenWidth = width;
    screenHeight = height;
}

double T3DConverter::Azimut(double dx, double dy)
{
    // The half-turn follows the sign of the divisor actually used: for dx within 1e-14 below 0 (a
    // sight along Y after rounding) testing dx itself would turn the camera to face backwards.
    const double divisor = dx + 1e-14;
    const double angle = std::atan(dy / divisor);
    return divisor < 0.0 ? angle - std::numbers::pi : angle;
}

double T3DConverter::Site(double dx, double dy, double dz)
{
    return std::atan(dz / std::sqrt(dx * dx + dy * dy + 2e-14));
}

void T3DConverter::ScreenCoord(Loc3D p, double& sx, double& sy) const
{
    const double dx = p.x - observer.x;
    const double dy = p.y - observer.y;
    const double dz = p.z - observer.z;
    const double along = dx * cosElevation * cosAzimuth + dy * cosElevation * sinAzimuth + dz * sinElevation;
    const double left = dy * cosAzimuth - dx * sinAzimuth;
    const double up = dz * cosElevation - dx * sinElevation * cosAzimuth - dy * sinElevation * sinAzimuth;

    const double pointAzimuth = Azimut(along, left);
    const double pointElevation = Site(along, left, up);
    const double fieldOfView = zoom * std::numbers::pi / 180.0;
    sx = screenWidth / 2.0 - screenWidth * pointAzimuth / fieldOfView;
    sy = screenHeight / 3.0 - screenHeight * pointElevation / fieldOfView;
}

void T3DConverter::Convert2D(float x, float y, float z, int32_t& sx, int32_t& sy) const
{
    double screenX = 0.0;
    double screenY = 0.0;
    ScreenCoord({x, y, z}, screenX, screenY);
    sx = movalt::platform::truncToInt32(std::ceil(screenX));
    sy = movalt::platform::truncToInt32(std::ceil(screenY));
}

void T3DConverter::SetAngle(double newAzimuth, double newElevation)
{
    azimuth = newAzimuth;
    elevation = newElevation;
    cacheAngleFunctions();
}

void T3DConverter::SetZoom(double z)
{
    zoom = z;
    ResetParam();
}

void T3DConverter::ModifyZoom(double dz)
{
    zoom += dz;
    ResetParam();
}

void T3DConverter::ZoomIn()
{
    // Whole degrees while they last, then halving, so that the field of view never reaches 0.
    if (zoom > 1.0)
        zoom -= 1.0;
    else if (zoom > 0.0)
        zoom /= 2.0;
}

void T3DConverter::ZoomOut()
{
    zoom += 1.0;
}

void T3DConverter::ResetZoom()
{
    zoom = defaultZoom;
}

void T3DConverter::SetObs(double x, double y, double z)
{
    observer = {x, y, z};
    ResetParam();
}

void T3DConverter::MoveObs(double dx, double dy, double dz)
{
    observer += Vector3D(dx, dy, dz);
    ResetParam();
}

void T3DConverter::SetCenter(double x, double y, double z)
{
    target = {x, y, z};
    ResetParam();
}

void T3DConverter::MoveMire(double dx, double dy, double dz)
{
    target += Vector3D(dx, dy, dz);
    ResetParam();
}

void T3DConverter::GetObs(double& x, double& y, double& z) const
{
    x = observer.x;
    y = observer.y;
    z = observer.z;
}

void T3DConverter::GetCenter(double& x, double& y, double& z) const
{
    x = target.x;
    y = target.y;
    z = target.z;
}

void T3DConverter::RotXY(double dPhi, double dTheta)
{
    // ToSpherical keeps theta off the pole, so an orbit never lines the sight up with +Z.
    double r = 0.0, theta = 0.0, phi = 0.0;
    (observer - target).ToSpherical(r, theta, phi);
    Vector3D offset;
    offset.FromSpherical(r, theta - dTheta, phi - dPhi);
    placeObserver(offset);
}

void T3DConverter::MoveField(double dx, double dy, bool moveTarget)
{
    const double stepAcross = 0.01 * panFactor * dx;
    const double stepUp = 0.01 * panFactor * dy;
    // A null vector stays null under '!', so a camera on its target, or one looking straight
    // along Z, does not move rather than moving by NaN.
    const Vector3D view = !(observer - target);
    const Vector3D right = !(view ^ Vector3D(0.0, 0.0, 1.0));
    const Vector3D up = right ^ view;
    // Both steps scale with the width, so that a pan moves as far up as across.
    if (stepAcross != 0.0) {
        const Vector3D shift = right * (stepAcross * screenWidth);
        observer -= shift;
        if (moveTarget) target -= shift;
    }
    if (stepUp != 0.0) {
        const Vector3D shift = up * (stepUp * screenWidth);
        observer += shift;
        if (moveTarget) target += shift;
    }
    ResetParam();
}

void T3DConverter::Translate(double dx, double dy, double dz, double k)
{
    observer += Vector3D(dx, dy, dz) * k;
    ResetParam();
}

void T3DConverter::MoveCam(double k)
{
    const Vector3D fromTarget = observer - target;
    Translate(fromTarget.x, fromTarget.y, fromTarget.z, k);
}

void T3DConverter::ResetRotation()
{
    LeftView();
}

void T3DConverter::TopView()
{
    placeObserver({0.0, 0.0, (observer - target).Norm()});
    // Straight above the target the azimuth of the sight would be arbitrary: lean off the pole.
    RotXY(0.0001, 0.0001);
}

void T3DConverter::BottomView()
{
    placeObserver({0.0, 0.0, -(observer - target).Norm()});
}

void T3DConverter::LeftView()
{
    placeObserver({0.0, -(observer - target).Norm(), 0.0});
}

void T3DConverter::RightView()
{
    placeObserver({0.0, (observer - target).Norm(), 0.0});
}

void T3DConverter::FrontView()
{
    placeObserver({(observer - target).Norm(), 0.0, 0.0});
}

void T3DConverter::BackView()
{
    placeObserver({-(observer - target).Norm(), 0.0, 0.0});
}

void T3DConverter::placeObserver(const Vector3D& offsetFromTarget)
{
    observer = target + offsetFromTarget;
    ResetParam();
}

void T3DConverter::cacheAngleFunctions()
{
    cosAzimuth = std::cos(azimuth);
    sinAzimuth = std::sin(azimuth);
    cosElevation = std::cos(elevation);
    sinElevation = std::sin(elevation);
}
