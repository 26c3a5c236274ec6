#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "numerics/signal/signal_status.h"

// A Fourier-series model of one cycle of a periodic curve: n samples whose last repeats the first,
// so that the period is n - 1 sample intervals. CalcCoeff analyses the first n - 1 samples;
// the synthesis (the model, its derivatives, its residual) uses the constant term and harmonics
// 1 .. H - 1, each only when selected.
class THarmonic {
public:
    // Keeps min(harmonics, (n - 1) div 2, 32000) harmonics: the coefficients a0, a1, b1, a2, b2, ...
    // (a0 the mean, a_h and b_h the cosine and sine amplitudes) and the residual standard
    // deviations after 0, 1, ... harmonics. Needs 3 samples; a refused call keeps the old model.
    movalt::numerics::SignalStatus CalcCoeff(std::span<const float> v, int32_t harmonics);
    // Moments (TStats::moment) of v minus the model over the model's n samples.
    movalt::numerics::SignalStatus GetEcartModel(std::span<const float> v, float& ave, float& adev,
                                                 float& sdev, float& var, float& skew,
                                                 float& curt) const;
    // The model, and its first and second derivatives for a sample interval x, at samples
    // 0 .. n - 1 into out (which must hold n samples).
    movalt::numerics::SignalStatus MakeData(std::span<float> out) const;
    movalt::numerics::SignalStatus FirstDiff(std::span<float> out, float x) const;
    movalt::numerics::SignalStatus SecondDiff(std::span<float> out, float x) const;
    // flags[h] selects harmonic h (0 the constant term); harmonics beyond the flags given are not
    // selected. An empty span is UnSelect.
    void SetSelect(std::span<const bool> flags);
    // Every harmonic counts again.
    void UnSelect();

    std::vector<float> StdDev;
    std::vector<float> Coeff;
    std::vector<bool> Select;
    bool UseSelect = false;
    int32_t NbSamples = 0;
    int32_t NbHarmonics = 0;

private:
    bool selected(int32_t h) const;
    double angularStep() const;
    // out[i] = sum of term(h, cos(h w i), sin(h w i)) over the selected harmonics 1 .. H - 1 (and
    // the constant term when withConstant), summed in float.
    template <typename Term>
    movalt::numerics::SignalStatus synthesise(std::span<float> out, bool withConstant, Term term) const;
};
