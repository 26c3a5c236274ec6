#pragma once

#include <span>
#include <vector>

// Shifts a series by `shift` sample periods, run by run: every run of consecutive samples that
// differ from the marker is replaced by its cubic spline moved by shift (TConditionData::
// CubSplineModify on single-precision samples, the last sample of a run extrapolated); runs of one
// or two samples, and the marker samples, come back as the marker, and so do values that are 0 or
// below 1e-37 in magnitude.
std::vector<double> SplineOffset(std::span<const double> data, double shift, float marker);
