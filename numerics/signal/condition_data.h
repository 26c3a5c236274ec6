#pragma once

#include <cstdint>
#include <span>

#include "numerics/signal/progress_gadget.h"
#include "numerics/signal/signal_status.h"

// Conditioning of one sampled curve of 32-bit floats, in place: smoothing, filtering, gap filling,
// derivatives, integrals and simple corrections. A caller fills the two fields and calls the
// operations; each works on the whole span it is given (a caller with a count passes
// v.first(count)).
//
// A sample is missing when it equals Missing; the trial convention is 0, so a value that really is
// 0 counts as missing too. The moving average and the Butterworth filter work on the valid run,
// from the first to the last sample that is not missing, and leave the missing samples at both
// ends alone; missing samples inside the run take part as values (fill them first). The spline
// operations bridge the missing samples inside the run.
//
// Every operation answers Ok or why it changed nothing.
struct TConditionData {
    float Missing = 0.0f;
    // Moved by the moving average and the Butterworth filter; may be null.
    movalt::numerics::ProgressGadget* Gauge = nullptr;

    // Quintic smoothing spline with the smoothing chosen by generalized cross-validation (samples
    // at i / fs); v receives its ider-th derivative (0 = the smoothed values). Needs 6 samples.
    movalt::numerics::SignalStatus Gcv(std::span<float> v, float fs, int ider) const;
    // Moving average over 2h + 1 samples, h = trunc(trunc(fs) / fc) div 2; the first and last h
    // samples of the valid run keep their values.
    movalt::numerics::SignalStatus Moyenne(std::span<float> v, float fc, float fs) const;
    // Second-order low-pass run forwards then backwards over the valid run (no correction of the
    // cut-off for the double pass); critical selects the critically damped variant.
    movalt::numerics::SignalStatus Butterworth(std::span<float> v, float fc, float fs,
                                               bool critical) const;
    // The curve with its inner gaps bridged by the cubic spline through its valid samples and
    // shifted by `shift` sample periods, into out (as long as v): missing before the first valid
    // sample, extrapolated after the last; values below 1e-37 in magnitude (zeros too) or beyond
    // the float range become Missing. A plain copy of v when the spline cannot be made
    // (Singular, or NoValidSamples); nothing for fewer than 3 samples.
    movalt::numerics::SignalStatus CubSplineModify(std::span<const float> v, float shift,
                                                   std::span<float> out) const;
    // Fills the missing samples inside the valid run from the cubic spline through the others,
    // when there are at most maxMissing of them in all.
    movalt::numerics::SignalStatus CubSplineInt(std::span<float> v, int32_t maxMissing) const;
    // First derivative (second for order 2) of the cubic spline through every sample, at each
    // sample.
    movalt::numerics::SignalStatus CubSplineDif(std::span<float> v, float fs, int order) const;
    // Five-point derivative followed by a five-sample moving average. Needs 7 samples.
    movalt::numerics::SignalStatus Differentiate(std::span<float> v, float fs) const;
    // Forward difference.
    movalt::numerics::SignalStatus Differentiate2(std::span<float> v, float fs) const;
    // Running integrals from the first sample: rectangles, trapezoids (stored one sample early),
    // and Simpson's rule (stepped by two samples, then smoothed by a low-pass at fs / 4).
    movalt::numerics::SignalStatus Euler(std::span<float> v, float fs) const;
    movalt::numerics::SignalStatus Trapeze(std::span<float> v, float fs) const;
    movalt::numerics::SignalStatus Simpson(std::span<float> v, float fs) const;
    // Velocity relative to its value at the fourth sample: the straight line through the first
    // and last samples is removed, the derivative taken with Stirling's five-point central
    // difference (the line's slope added back), and the value at sample 3 subtracted; samples 0 to
    // 2 become 0 and the last two repeat the one before them. Needs 6 samples.
    movalt::numerics::SignalStatus Stirli(std::span<float> v, float fs) const;
    // In this order: remove the mean, multiply by gain (when not 1), make every sample beyond
    // +-limit missing (when limit is not 0), fill the inner gaps (CubSplineInt, its answer
    // ignored), take absolute values. Missing samples take part in the mean and the gain.
    movalt::numerics::SignalStatus ModifData(std::span<float> v, bool removeMean, float gain,
                                             float limit, bool fill, int32_t maxMissing,
                                             bool absolute) const;
    // The same with the mean taken over v[start .. start + length - 1] when start and length are
    // both non-zero; a window outside the curve is refused.
    movalt::numerics::SignalStatus ModifData2(std::span<float> v, bool removeMean, int32_t start,
                                              int32_t length, float gain, float limit, bool fill,
                                              int32_t maxMissing, bool absolute) const;
    // Least-squares line through (x[i], y[i]) for every i < x.size() (LinearFit).
    movalt::numerics::SignalStatus Fit(std::span<const float> x, std::span<const float> y, float& a,
                                       float& b, float& siga, float& sigb, float& chi2) const;
};
