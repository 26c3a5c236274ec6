#pragma once

#include <cmath>

namespace movalt::data {

// A rate in Hz that gives a period in milliseconds, and the period the rate back: not 0, not
// negative, not so small or large that one of them is lost.
inline bool usableRate(double rate)
{
    if (!(rate > 0.0) || !std::isfinite(rate)) return false;
    const auto period = static_cast<float>(1000.0 / rate);
    return std::isnormal(period) && std::isfinite(1000.0f / period);
}

// Analog samples per point frame from the two periods (0 when either is 0). Periods are floats: a
// ratio within a hair of a whole number (5.0000002 from 120 and 600 Hz) is that number, so that
// frame f's samples start at a whole row.
inline double samplesPerFrame(float framePeriod, float analogPeriod)
{
    if (framePeriod == 0.0f || analogPeriod == 0.0f) return 0.0;
    const double ratio = static_cast<double>(framePeriod) / analogPeriod;
    const double whole = std::round(ratio);
    return std::fabs(ratio - whole) <= 1e-4 * std::fmax(1.0, whole) ? whole : ratio;
}

}  // namespace movalt::data
