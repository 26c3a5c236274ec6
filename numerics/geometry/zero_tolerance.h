#pragma once

// The length or value below which the 3-D routines, Vector3D, HMatrix and Quaternion take a
// quantity as zero: one value for the whole process, 1e-8 until SetZero changes it. It may be read
// from any thread.
void SetZero(double tol);

namespace movalt::numerics {

double zeroTolerance();

}  // namespace movalt::numerics
