#include "numerics/geometry/view_camera.h"

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>

namespace {

constexpr double pi = std::numbers::pi;

Eigen::Vector3d eigen(const Vector3D& v)
{
    return {v.x, v.y, v.z};
}

struct Screen {
    double x, y;
};

Screen project(const T3DConverter& camera, Loc3D p)
{
    Screen s{};
    camera.ScreenCoord(p, s.x, s.y);
    return s;
}

// The reference projection: the camera frame built from cross products (forward to the target,
// left horizontal, up completing the frame), the point's angles from atan2, and the screen
// placement from the field of view.
Screen referenceProjection(const T3DConverter& camera, const Eigen::Vector3d& point)
{
    const Eigen::Vector3d forward = (eigen(camera.target) - eigen(camera.observer)).normalized();
    const Eigen::Vector3d left = Eigen::Vector3d::UnitZ().cross(forward).normalized();
    const Eigen::Vector3d up = forward.cross(left);
    const Eigen::Vector3d d = point - eigen(camera.observer);
    const double u = d.dot(forward), v = d.dot(left), w = d.dot(up);
    const double sideAngle = std::atan2(v, u);
    const double upAngle = std::atan2(w, std::hypot(u, v));
    const double field = camera.zoom * pi / 180.0;
    return {camera.screenWidth / 2 - camera.screenWidth * sideAngle / field,
            camera.screenHeight / 3 - camera.screenHeight * upAngle / field};
}

void expectObserver(const T3DConverter& camera, double x, double y, double z, double tolerance = 1e-12)
{
    double ox = 0, oy = 0, oz = 0;
    camera.GetObs(ox, oy, oz);
    EXPECT_NEAR(ox, x, tolerance);
    EXPECT_NEAR(oy, y, tolerance);
    EXPECT_NEAR(oz, z, tolerance);
}

void expectTarget(const T3DConverter& camera, double x, double y, double z)
{
    double tx = 0, ty = 0, tz = 0;
    camera.GetCenter(tx, ty, tz);
    EXPECT_NEAR(tx, x, 1e-12);
    EXPECT_NEAR(ty, y, 1e-12);
    EXPECT_NEAR(tz, z, 1e-12);
}

double distanceToTarget(const T3DConverter& camera)
{
    return (camera.observer - camera.target).Norm();
}

TEST(ViewCamera, Defaults)
{
    const T3DConverter camera;
    expectObserver(camera, 0, -1, 1);
    expectTarget(camera, 0, 0, 0);
    EXPECT_EQ(camera.zoom, 50.0);
    EXPECT_EQ(camera.screenWidth, 100.0);
    EXPECT_EQ(camera.screenHeight, 100.0);
    EXPECT_EQ(camera.panFactor, 1.0);
    EXPECT_DOUBLE_EQ(camera.azimuth, std::atan(1e14));
    EXPECT_NEAR(camera.azimuth, pi / 2, 1e-14);
    EXPECT_NEAR(camera.elevation, -pi / 4, 1e-14);
    EXPECT_DOUBLE_EQ(camera.cosElevation, std::cos(camera.elevation));
    EXPECT_DOUBLE_EQ(camera.sinAzimuth, std::sin(camera.azimuth));

    const Screen s = project(camera, {0, 0, 0});
    EXPECT_NEAR(s.x, 50.0, 1e-9);
    EXPECT_NEAR(s.y, 100.0 / 3, 1e-9);
    int32_t sx = 0, sy = 0;
    camera.Convert2D(0, 0, 0, sx, sy);
    EXPECT_EQ(sx, 50);
    EXPECT_EQ(sy, 34);
}

TEST(ViewCamera, AzimutAndSite)
{
    struct Case {
        double dx, dy, azimuth;
    };
    const Case azimuths[] = {
        {1, 0, 0},           {1, 1, pi / 4},       {0, 1, std::atan(1e14)}, {0, -1, -std::atan(1e14)},
        {-1, 0, -pi},        {-1, 1, -5 * pi / 4}, {-1, -1, -3 * pi / 4},  {0, 0, 0},
        // A rounding residue below 0 in dx must not turn the direction round.
        {-1e-16, 1, pi / 2}, {-1e-16, -1, -pi / 2},
    };
    for (const Case& c : azimuths)
        EXPECT_NEAR(T3DConverter::Azimut(c.dx, c.dy), c.azimuth, 1e-12) << c.dx << ", " << c.dy;

    EXPECT_NEAR(T3DConverter::Site(1, 0, 1), pi / 4, 1e-12);
    EXPECT_NEAR(T3DConverter::Site(0, 3, -3), -pi / 4, 1e-12);
    EXPECT_EQ(T3DConverter::Site(0, 0, 0), 0.0);
    EXPECT_NEAR(T3DConverter::Site(0, 0, 1), pi / 2, 1e-6);
}

// Observer on -X looking at the origin with a 90-degree field: a point 45 degrees off the sight
// lands half a screen width (or height) away from where the sight meets the screen.
TEST(ViewCamera, ProjectsHandWorkedPoints)
{
    T3DConverter camera;
    camera.SetScreen(200, 120);
    camera.SetObs(-10, 0, 0);
    camera.SetZoom(90);
    EXPECT_NEAR(camera.azimuth, 0, 1e-12);
    EXPECT_NEAR(camera.elevation, 0, 1e-12);

    struct Case {
        Loc3D point;
        double sx, sy;
    };
    const Case cases[] = {
        {{0, 0, 0}, 100, 40},   {{0, 10, 0}, 0, 40},    {{0, -10, 0}, 200, 40},
        {{0, 0, 10}, 100, -20}, {{0, 0, -10}, 100, 100},
        // Behind the observer the side angle runs past -pi/2, so the point leaves the screen.
        {{-20, 0, 0}, 500, 40},
    };
    for (const Case& c : cases) {
        const Screen s = project(camera, c.point);
        EXPECT_NEAR(s.x, c.sx, 1e-9) << c.point.x << ", " << c.point.y << ", " << c.point.z;
        EXPECT_NEAR(s.y, c.sy, 1e-9) << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }
}

TEST(ViewCamera, LineOfSightMeetsTheScreenAtHalfWidthAndThirdHeight)
{
    const Vector3D observers[] = {{0, -1, 1}, {5, 2, -3}, {-4, -4, 10}, {0.5, 7, 0}};
    const double zooms[] = {0.25, 10, 50, 120};
    for (const Vector3D& o : observers)
        for (double zoom : zooms) {
            T3DConverter camera;
            camera.SetScreen(640, 480);
            camera.SetCenter(1, 2, 0.5);
            camera.SetObs(o.x, o.y, o.z);
            camera.SetZoom(zoom);
            for (double t : {0.3, 1.0, 4.0}) {
                const Vector3D p = camera.observer + (camera.target - camera.observer) * t;
                const Screen s = project(camera, {p.x, p.y, p.z});
                EXPECT_NEAR(s.x, 320, 1e-6) << "zoom " << zoom << ", t " << t;
                EXPECT_NEAR(s.y, 160, 1e-6) << "zoom " << zoom << ", t " << t;
            }
        }
}

TEST(ViewCamera, MatchesTheCameraFrameProjectionForRandomPoses)
{
    std::mt19937 random(20261214);
    std::uniform_real_distribution<double> coordinate(-10, 10), angle(-1.0, 1.0), range(0.5, 30);
    for (int pose = 0; pose < 50; ++pose) {
        T3DConverter camera;
        camera.SetScreen(800, 600);
        camera.SetZoom(30 + 60 * (angle(random) + 1));
        camera.SetCenter(coordinate(random), coordinate(random), coordinate(random));
        camera.SetObs(coordinate(random), coordinate(random), coordinate(random));
        const Vector3D sight = camera.target - camera.observer;
        if (std::hypot(sight.x, sight.y) < 0.1) continue;  // too near vertical for the reference frame

        const Eigen::Vector3d forward = eigen(sight).normalized();
        const Eigen::Vector3d left = Eigen::Vector3d::UnitZ().cross(forward).normalized();
        const Eigen::Vector3d up = forward.cross(left);
        for (int k = 0; k < 5; ++k) {
            // Points in front of the observer, up to about 60 degrees off the sight.
            const Eigen::Vector3d p = eigen(camera.observer) +
                                      range(random) * (forward + angle(random) * left + angle(random) * up);
            const Screen expected = referenceProjection(camera, p);
            const Screen s = project(camera, {p.x(), p.y(), p.z()});
            EXPECT_NEAR(s.x, expected.x, 1e-7) << "pose " << pose;
            EXPECT_NEAR(s.y, expected.y, 1e-7) << "pose " << pose;
        }
    }
}

TEST(ViewCamera, Convert2DRoundsUpAndNeverOverflows)
{
    T3DConverter camera;
    camera.SetScreen(200, 120);
    camera.SetObs(-10, 0, 0);
    camera.SetZoom(90);
    int32_t sx = 0, sy = 0;
    camera.Convert2D(0, 0, 9, sx, sy);  // (100, -15.98...)
    EXPECT_EQ(sx, 100);
    EXPECT_EQ(sy, -15);
    camera.Convert2D(0, -1, -1, sx, sy);  // (112.69..., 47.57...)
    EXPECT_EQ(sx, 113);
    EXPECT_EQ(sy, 48);

    // A field of view of 0 gives infinite or undefined screen coordinates, a tiny one coordinates
    // beyond any int: none of them may reach the conversion to int.
    for (double zoom : {0.0, 1e-12}) {
        camera.SetZoom(zoom);
        camera.Convert2D(0, 3, 1, sx, sy);
        EXPECT_EQ(sx, std::numeric_limits<int32_t>::min()) << zoom;
        EXPECT_EQ(sy, std::numeric_limits<int32_t>::min()) << zoom;
    }
    camera.SetZoom(0);
    double x = 0, y = 0;
    camera.ScreenCoord({0, 0, 0}, x, y);
    EXPECT_TRUE(std::isnan(x));
}

TEST(ViewCamera, ZoomSteps)
{
    struct Case {
        double from, afterZoomIn;
    };
    const Case cases[] = {{50, 49}, {2, 1}, {1, 0.5}, {0.5, 0.25}, {0, 0}, {-3, -3}};
    for (const Case& c : cases) {
        T3DConverter camera;
        camera.SetZoom(c.from);
        camera.ZoomIn();
        EXPECT_EQ(camera.zoom, c.afterZoomIn) << c.from;
    }
    T3DConverter camera;
    camera.ZoomOut();
    EXPECT_EQ(camera.zoom, 51.0);
    camera.ModifyZoom(-11);
    EXPECT_EQ(camera.zoom, 40.0);
    camera.ResetZoom();
    EXPECT_EQ(camera.zoom, 50.0);
}

TEST(ViewCamera, ObserverAndTargetMovesRecomputeTheAngles)
{
    T3DConverter camera;
    camera.SetObs(-1, 0, 0);
    EXPECT_NEAR(camera.azimuth, 0, 1e-12);
    EXPECT_NEAR(camera.elevation, 0, 1e-12);
    camera.MoveObs(0, 0, 1);
    expectObserver(camera, -1, 0, 1);
    EXPECT_NEAR(camera.elevation, -pi / 4, 1e-12);
    camera.SetCenter(-1, 1, 1);
    EXPECT_NEAR(camera.azimuth, pi / 2, 1e-12);
    EXPECT_NEAR(camera.elevation, 0, 1e-12);
    camera.MoveMire(-1, -1, 0);
    expectTarget(camera, -2, 0, 1);
    EXPECT_NEAR(camera.azimuth, -pi, 1e-12);
    EXPECT_NEAR(camera.cosAzimuth, -1, 1e-12);

    // SetAngle turns the sight without moving anything, until the next move.
    camera.SetAngle(pi / 2, pi / 6);
    expectObserver(camera, -1, 0, 1);
    EXPECT_NEAR(camera.sinAzimuth, 1, 1e-15);
    EXPECT_NEAR(camera.sinElevation, 0.5, 1e-15);
    camera.MoveObs(0, 0, 0);
    EXPECT_NEAR(camera.azimuth, -pi, 1e-12);

    camera.SetDefault();
    expectObserver(camera, 0, -1, 1);
    expectTarget(camera, 0, 0, 0);
    EXPECT_NEAR(camera.elevation, -pi / 4, 1e-14);
}

TEST(ViewCamera, DollyAndTranslate)
{
    T3DConverter camera;
    camera.SetCenter(1, 2, 3);
    camera.SetObs(4, 6, 3);  // 5 from the target
    camera.MoveCam(-0.5);
    expectObserver(camera, 2.5, 4, 3);
    EXPECT_NEAR(distanceToTarget(camera), 2.5, 1e-12);
    camera.MoveCam(1);
    expectObserver(camera, 4, 6, 3);
    EXPECT_NEAR(distanceToTarget(camera), 5, 1e-12);

    camera.Translate(1, -2, 0.5, 2);
    expectObserver(camera, 6, 2, 4);
    EXPECT_NEAR(camera.azimuth, T3DConverter::Azimut(-5, 0), 1e-12);
}

TEST(ViewCamera, OrbitKeepsTheDistance)
{
    T3DConverter camera;
    camera.SetCenter(1, 1, 1);
    camera.SetObs(3, 1, 1);  // +X, 2 from the target
    camera.RotXY(pi / 2, 0);  // leaves a residue of about -1e-16 in the sight's x
    expectObserver(camera, 1, -1, 1);
    EXPECT_NEAR(camera.azimuth, pi / 2, 1e-12);
    camera.RotXY(0, pi / 4);
    expectObserver(camera, 1, 1 - std::sqrt(2.0), 1 + std::sqrt(2.0));
    EXPECT_NEAR(camera.elevation, -pi / 4, 1e-12);
    EXPECT_NEAR(distanceToTarget(camera), 2, 1e-12);

    // An orbit may carry the observer onto the vertical; the next one leans it off the pole first.
    camera.RotXY(0, pi / 4);
    expectObserver(camera, 1, 1, 3);
    camera.RotXY(0.5, 0);
    EXPECT_NEAR(distanceToTarget(camera), 2, 1e-12);
    EXPECT_NEAR(std::hypot(camera.observer.x - 1, camera.observer.y - 1), 2 * std::sin(0.017), 1e-12);
}

TEST(ViewCamera, PanAcrossAndUpTheScreen)
{
    const double s = std::sqrt(0.5);
    struct Case {
        double dx, dy;
        bool moveTarget;
        Vector3D observer, target;
    };
    // From the default pose (looking along +Y and down at 45 degrees, screen 100 wide) a step
    // of 1 moves by 1 along the screen's right (+X) or up ((0, s, s)).
    const Case cases[] = {
        {1, 0, true, {1, -1, 1}, {1, 0, 0}},
        {1, 0, false, {1, -1, 1}, {0, 0, 0}},
        {-2, 0, true, {-2, -1, 1}, {-2, 0, 0}},
        {0, 1, true, {0, -1 + s, 1 + s}, {0, s, s}},
        {0, 1, false, {0, -1 + s, 1 + s}, {0, 0, 0}},
        {1, 1, true, {1, -1 + s, 1 + s}, {1, s, s}},
    };
    for (const Case& c : cases) {
        T3DConverter camera;
        camera.MoveField(c.dx, c.dy, c.moveTarget);
        EXPECT_TRUE((camera.observer == c.observer)) << c.dx << ", " << c.dy << ", " << c.moveTarget;
        EXPECT_TRUE((camera.target == c.target)) << c.dx << ", " << c.dy << ", " << c.moveTarget;
    }

    // The pan factor scales both steps, and both scale with the width only.
    T3DConverter camera;
    camera.panFactor = 0.5;
    camera.SetScreen(200, 10);
    camera.MoveField(0, 1, true);
    EXPECT_TRUE((camera.observer == Vector3D(0, -1 + s, 1 + s)));
}

TEST(ViewCamera, DegenerateCamerasStayFinite)
{
    T3DConverter camera;
    camera.SetObs(2, 3, 4);
    camera.SetCenter(2, 3, 4);  // on the target
    EXPECT_EQ(camera.azimuth, 0.0);
    EXPECT_EQ(camera.elevation, 0.0);
    camera.MoveField(5, 5, true);
    expectObserver(camera, 2, 3, 4);
    const Screen s = project(camera, {2, 3, 4});
    EXPECT_NEAR(s.x, 50, 1e-12);
    EXPECT_NEAR(s.y, 100.0 / 3, 1e-12);
    camera.RotXY(0.3, 0.2);
    expectObserver(camera, 2, 3, 4);

    camera.SetObs(2, 3, 10);  // straight above: a pan across has no direction and does nothing
    camera.MoveField(5, 0, true);
    expectObserver(camera, 2, 3, 10);
    EXPECT_TRUE(std::isfinite(camera.azimuth));
    EXPECT_TRUE(std::isfinite(camera.elevation));
}

TEST(ViewCamera, StandardViews)
{
    using View = void (T3DConverter::*)();
    struct Case {
        const char* name;
        View view;
        Vector3D offset;  // observer - target, for a distance of 5
        double azimuth, elevation;
    };
    const Case cases[] = {
        {"left", &T3DConverter::LeftView, {0, -5, 0}, pi / 2, 0},
        {"reset rotation", &T3DConverter::ResetRotation, {0, -5, 0}, pi / 2, 0},
        {"right", &T3DConverter::RightView, {0, 5, 0}, -pi / 2, 0},
        {"front", &T3DConverter::FrontView, {5, 0, 0}, -pi, 0},
        {"back", &T3DConverter::BackView, {-5, 0, 0}, 0, 0},
        {"bottom", &T3DConverter::BottomView, {0, 0, -5}, 0, pi / 2},
    };
    for (const Case& c : cases) {
        T3DConverter camera;
        camera.SetCenter(1, 2, 3);
        camera.SetObs(4, 6, 3);
        (camera.*c.view)();
        expectTarget(camera, 1, 2, 3);
        const Vector3D offset = camera.observer - camera.target;
        EXPECT_TRUE((offset == c.offset)) << c.name;
        EXPECT_NEAR(camera.azimuth, c.azimuth, 1e-12) << c.name;
        EXPECT_NEAR(camera.elevation, c.elevation, 1e-6) << c.name;
    }
}

TEST(ViewCamera, TopViewLeansOffTheVertical)
{
    T3DConverter camera;
    camera.SetScreen(300, 300);
    camera.SetCenter(1, 2, 3);
    camera.SetObs(4, 6, 3);
    camera.TopView();
    expectTarget(camera, 1, 2, 3);
    EXPECT_NEAR(distanceToTarget(camera), 5, 1e-12);

    // The pole limit of the orbit (0.017) less the 0.0001 step.
    const Vector3D offset = camera.observer - camera.target;
    EXPECT_NEAR(std::hypot(offset.x, offset.y), 5 * std::sin(0.0169), 1e-12);
    EXPECT_NEAR(std::atan2(offset.y, offset.x), -0.0001, 1e-12);
    EXPECT_NEAR(camera.elevation, -(pi / 2 - 0.0169), 1e-9);
    const Screen s = project(camera, {1, 2, 3});
    EXPECT_NEAR(s.x, 150, 1e-6);
    EXPECT_NEAR(s.y, 100, 1e-6);
}

}  // namespace
