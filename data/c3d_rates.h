#pragma once

#include <cstdint>

class TC3DData;

namespace movalt::data {

// The rates a C3D file states for a trial, which holds periods in milliseconds as floats. A
// division gives 59.999996 for a 60 Hz trial; the rate written is instead the rate read when the
// period still comes from it, else the shortest decimal rate that gives the period.
float writtenFrameRate(const TC3DData& trial);
// The analog rate of a file of samplesPerFrame analog samples per point frame at frameRate, which
// is what its readers take; from the analog period when there are no whole samples per frame.
float writtenAnalogRate(const TC3DData& trial, float frameRate, int32_t samplesPerFrame);
// The shortest decimal rate (Hz) whose period is periodMs, 0 for a period of 0.
float rateOfPeriod(float periodMs);

}  // namespace movalt::data
