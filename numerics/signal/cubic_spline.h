#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "numerics/signal/signal_status.h"

// Resamples a uniformly sampled curve with the cubic spline of Forsythe, Malcolm and Moler: its
// end pieces have the third derivative of the cubic through the first (last) four samples. Use:
// construct with the input and output counts, CopyData, Spline, GetData.
class TCubicSpline {
public:
    TCubicSpline(int32_t nbIn, int32_t nbOut);

    // Input = src[0 .. NbIn - 1]; only offset 0 copies, and src must hold NbIn samples.
    movalt::numerics::SignalStatus CopyData(std::span<const float> src, int32_t offset);
    // dst[0 .. NbOut - 1] = Output; dst must hold NbOut samples.
    movalt::numerics::SignalStatus GetData(std::span<float> dst) const;
    // With input sample i at (i + 1) h: Output[k] = the spline (kind 0), its first (kind 1) or
    // second (kind 2) derivative at x0 + k (x1 - x0) / (NbOut - 1); any other kind gives -1.
    // Beyond the last sample the last piece continues. Needs 2 input and 2 output samples,
    // h > 0, x0 >= h and x1 <= (NbIn + 1) h; otherwise Output is untouched.
    movalt::numerics::SignalStatus Spline(float h, float x0, float x1, int kind);

    std::vector<float> Input;
    std::vector<float> Output;
    int32_t NbIn;
    int32_t NbOut;
    bool Valid;

private:
    struct Coefficients {
        std::vector<float> b, c, d;
    };
    Coefficients coefficients(float h) const;
    // interval: the 1-based knot interval of the previous evaluation, as a guess; updated.
    float SplineEval(const Coefficients& k, float h, float u, int32_t& interval, int kind) const;
};
