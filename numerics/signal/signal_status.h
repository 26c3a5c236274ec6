#pragma once

namespace movalt::numerics {

// What a signal routine answers instead of showing anything: callers (scripts' built-ins, the
// filter module) decide whether a refusal is an error for them. Every refusal leaves the caller's
// data as it was.
enum class SignalStatus {
    Ok,
    TooFewSamples,    // the curve, or its run of valid samples, is too short for the operation
    NoValidSamples,   // every sample equals the missing-sample marker
    BadFrequency,     // a sampling frequency that is not a positive finite number
    BadCutOff,        // a cut-off of 0 or less, at or above half the sampling frequency, or too low
                      // to make an averaging window of at least three samples
    BadOrder,         // a negative derivative order
    BadSize,          // a size that is not a power of two where one is needed, or an array
                      // shorter than the size it is used with
    BadRange,         // a window or offset outside the curve
    TooManyMissing,   // more missing samples than the caller allows to fill
    Singular,         // the spline system has no solution (too few or coinciding knots)
    NoModel,          // a model is used before it was computed
};

}  // namespace movalt::numerics
