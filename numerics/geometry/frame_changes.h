#pragma once

// Moving a point between the main frame and a local frame whose orientation is given by a
// quaternion q = {w, x, y, z} (normalised as by the Quaternion array constructor) or by the angles
// (rx, ry, rz) of E = R_X(rx) . R_Y(ry) . R_Z(rz), the rotation that HMatrix::FromEuler and
// Quaternion::BuildFromEuler1 give. Both forms use one sense: the orientation maps local
// coordinates to main ones, so the same rotation given either way moves a point the same way. The
// origins coincide; the point is changed in place.

// p <- R(q) . p
void LocalToMain(double& x, double& y, double& z, const double* q);
// p <- R(q)' . p
void MainToLocal(double& x, double& y, double& z, const double* q);
// The same as LocalToMain and MainToLocal with a quaternion.
void RepToLocal(double& x, double& y, double& z, const double* q);
void RepToMain(double& x, double& y, double& z, const double* q);

// p <- E . p
void LocalToMain(double& x, double& y, double& z, double rx, double ry, double rz);
// p <- E' . p
void MainToLocal(double& x, double& y, double& z, double rx, double ry, double rz);
// The forms above with p = {x, y, z} and ang = {rx, ry, rz}.
void LocalToMain(double* p, const double* ang);
void MainToLocal(double* p, const double* ang);
