#pragma once

#include "numerics/geometry/vector3d.h"

#include <cstdint>

// A point of a 3-D view, passed by value.
struct Loc3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The camera of a 3-D stick-figure or point view: an observer looking at a target, a field of view
// in degrees (the zoom) and a screen size. A point is placed on the screen by the angles under
// which the observer sees it, not by perspective division, so the screen offset grows with the
// angle off the line of sight. The line of sight meets the screen at half its width and one third
// of its height from the top.
//
// The angles are cached with their cosines and sines; every move of the observer or the target
// recomputes them (ResetParam), SetAngle overrides them until the next move.
class T3DConverter {
public:
    // Set by the constructor: observer (0, -1, 1), target (0, 0, 0), zoom 50, screen 100 x 100,
    // pan factor 1.
    Vector3D observer;
    Vector3D target;
    double azimuth = 0.0;    // radians, of the line of sight about +Z from +X
    double elevation = 0.0;  // radians, of the line of sight above the horizontal
    double cosAzimuth = 0.0;
    double sinAzimuth = 0.0;
    double cosElevation = 0.0;
    double sinElevation = 0.0;
    double zoom = 0.0;  // field of view, degrees
    double screenWidth = 0.0;
    double screenHeight = 0.0;
    double panFactor = 0.0;  // scales MoveField only

    T3DConverter();

    void SetDefault();
    void ResetParam();
    void SetScreen(double width, double height);

    // The horizontal angle of (dx, dy): atan(dy / dx), less pi when dx < 0, so that the result
    // runs over (-3pi/2, pi/2]; a tiny addend to dx keeps dx = 0 from dividing by zero.
    static double Azimut(double dx, double dy);
    // The angle of (dx, dy, dz) above the horizontal plane, in [-pi/2, pi/2].
    static double Site(double dx, double dy, double dz);

    void ScreenCoord(Loc3D p, double& sx, double& sy) const;
    // ScreenCoord rounded up; a coordinate that no 32-bit integer holds (a zoom of 0 gives
    // infinite or undefined ones) becomes INT32_MIN.
    void Convert2D(float x, float y, float z, int32_t& sx, int32_t& sy) const;

    void SetAngle(double newAzimuth, double newElevation);

    void SetZoom(double z);
    void ModifyZoom(double dz);
    void ZoomIn();
    void ZoomOut();
    void ResetZoom();

    void SetObs(double x, double y, double z);
    void MoveObs(double dx, double dy, double dz);
    void SetCenter(double x, double y, double z);
    void MoveMire(double dx, double dy, double dz);
    void GetObs(double& x, double& y, double& z) const;
    void GetCenter(double& x, double& y, double& z) const;

    // Orbits the observer about the target: dPhi turns it about +Z, dTheta toward +Z.
    void RotXY(double dPhi, double dTheta);
    // Pans across the line of sight by screen-sized steps, carrying the target along or not.
    void MoveField(double dx, double dy, bool moveTarget);
    void Translate(double dx, double dy, double dz, double k);
    // Moves the observer along the line of sight: k = 1 doubles its distance to the target,
    // k = -0.5 halves it.
    void MoveCam(double k);

    void ResetRotation();
    void TopView();
    void BottomView();
    void LeftView();
    void RightView();
    void FrontView();
    void BackView();

private:
    void placeObserver(const Vector3D& offsetFromTarget);
    void cacheAngleFunctions();
};
