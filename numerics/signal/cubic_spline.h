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
    // The piece from knot i: y + b t + c t^2 + d t^3.
    struct Piece {
        float y, b, c, d;
    };
    // h^2 / 6 times the spline's second derivative at each knot.
    std::vector<float> curvatures() const;
    Piece piece(const std::vector<float>& u, std::size_t i, float h) const;
    // The 1-based knot interval of u, starting from the previous one; it stays 1-based so that
    // the next call's guess is right.
    void locate(float h, float u, int32_t& interval) const;
    float SplineEval(const Piece& p, float h, float u, int32_t interval, int kind) const;
};
