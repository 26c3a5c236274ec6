#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "numerics/signal/signal_status.h"

// The library's Fourier routines. four1, twofft, realft, sinft and spctrm keep the classic
// 1-based layout: element 0 of every array is never read or written, so an array for n values
// holds n + 1 floats (2n + 1 for n complex values). Their forward transform uses
// exp(+2 pi i j k / n) and no scaling (see fourier_transform.h). Sizes are checked: a size that is
// not a power of two, or an array shorter than the size needs, is refused with nothing written.
class TFFTCalc {
public:
    // Any other value is the rectangular window (weight 1).
    enum TFFTWindow : int { Rectangular = 0, Hann = 1, Bartlett = 2, Welch = 3 };

    // The smallest power of two strictly above n; 0 for n = 0 and when none fits.
    static unsigned long poweroftwoup(unsigned long n);
    // The largest power of two not above n for n >= 2; 2 for n = 1, 0 for n = 0.
    static unsigned long poweroftwolow(unsigned long n);
    // True exactly for 1, 2, 4, 8, ...
    static bool IsPoweroftwo(unsigned long n);

    // In-place complex transform of nn points in data[1 .. 2nn] (re, im interleaved); isign 1
    // forward, -1 inverse without scaling.
    static movalt::numerics::SignalStatus four1(std::span<float> data, unsigned long nn, int isign);
    // The transforms of two real arrays of n points (data[1 .. n]) with one complex transform;
    // fft1 and fft2 receive n complex values each in elements 1 .. 2n.
    static movalt::numerics::SignalStatus twofft(std::span<const float> data1,
                                                 std::span<const float> data2,
                                                 std::span<float> fft1, std::span<float> fft2,
                                                 unsigned long n);
    // In-place real transform of n points (n >= 2) in data[1 .. n]: isign 1 gives the packed
    // half spectrum (element 1 the zero-frequency value, element 2 the value at half the sampling
    // frequency, then re and im of frequencies 1 .. n/2 - 1); isign -1 the inverse times n/2.
    static movalt::numerics::SignalStatus realft(std::span<float> data, unsigned long n, int isign);
    // In-place sine transform of y[1 .. n] (y[1] is the sample at 0 and comes back 0); its own
    // inverse times n/2.
    static movalt::numerics::SignalStatus sinft(std::span<float> y, unsigned long n);

    // Weight of point j of n: Hann (1 - cos(2 pi j / n)) / 2, Bartlett 1 - |c|, Welch 1 - c^2
    // with c = (j - n/2) / (n/2).
    static float FFTWindow(float j, float n, TFFTWindow type);
    // Power spectrum of the m windowed points data[1 .. m] (window index from 1) into
    // p[1 .. m], without normalisation. m must be a power of two.
    static movalt::numerics::SignalStatus spctrm(std::span<const float> data, unsigned long m,
                                                 std::span<float> p, TFFTWindow type);

    // Packed forward real transform of the first power-of-two part of v (0-based result: the
    // zero-frequency value, the value at half the sampling frequency, then re, im pairs). Empty
    // for fewer than 2 samples.
    static std::vector<float> DirectFFT(std::span<const float> v);
    // The inverse of DirectFFT: InverseFFT(DirectFFT(x)) gives the first samples of x back.
    static std::vector<float> InverseFFT(std::span<const float> v);
    // Amplitude spectrum, in percent of its largest value, of the power-of-two segment that
    // starts at v[start] and is at most end - start long, after removing its mean and applying the
    // window (index from 0). Writes the d/2 amplitudes (d the segment length) to out and returns
    // d/2; out[0] combines the zero-frequency value and the one at half the sampling frequency.
    // Returns 0 and writes nothing when the segment is not inside v, is shorter than 2 samples,
    // or out is too short.
    static int32_t dsp(std::span<const float> v, int32_t start, int32_t end, std::span<float> out,
                       TFFTWindow type);
};
