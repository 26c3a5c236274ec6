/*
 * Picks the frame and analog rates to write for a trial that holds its periods in milliseconds. A
 * rate that came with the trial is kept as long as it still gives the period; otherwise
 * rateOfPeriod searches for a short decimal that does, with givesPeriod as the test in both cases.
 */
#include "data/c3d_rates.h"

#include <charconv>

#include "data/c3d_data.h"

namespace movalt::data {

namespace {

// The period of a rate as the readers of this library compute it, one way or the other.
bool givesPeriod(double rate, float periodMs)
{
    const auto single = static_cast<float>(rate);
    return static_cast<float>(1000.0 / rate) == periodMs || 1.0f / single * 1000.0f == periodMs ||
           1000.0f / single == periodMs;
}

}  // namespace

float rateOfPeriod(float periodMs)
{
    if (periodMs == 0.0f) return 0.0f;
    const double exact = 1000.0 / static_cast<double>(periodMs);
    // For a period read from a 59.94 Hz file, 6e+01, 6.0e+01 and 5.99e+01 fail the test and
    // 5.994e+01, at four digits, passes.
    for (int digits = 1; digits <= 9; ++digits) {
        char text[32];
        const auto written = std::to_chars(text, text + sizeof(text), exact, std::chars_format::scientific, digits - 1);
        double candidate = 0.0;
        if (written.ec != std::errc() || std::from_chars(text, written.ptr, candidate).ec != std::errc()) break;
        if (candidate != 0.0 && givesPeriod(candidate, periodMs)) return static_cast<float>(candidate);
    }
    return static_cast<float>(exact);
}

float writtenFrameRate(const TC3DData& trial)
{
    if (trial.frameRate > 0.0f && givesPeriod(trial.frameRate, trial.framePeriod)) return trial.frameRate;
    return rateOfPeriod(trial.framePeriod);
}

float writtenAnalogRate(const TC3DData& trial, float frameRate, int32_t samplesPerFrame)
{
    // The product is taken in double and rounded once: 60 Hz with 20 samples gives 1200.
    if (samplesPerFrame > 0) return static_cast<float>(static_cast<double>(frameRate) * samplesPerFrame);
    return rateOfPeriod(trial.analogPeriod);
}

}  // namespace movalt::data
