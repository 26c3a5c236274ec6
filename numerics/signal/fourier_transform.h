#pragma once

#include <cstddef>

// The discrete Fourier transforms behind every spectrum of the library, on plain 0-based arrays.
// Sizes must be powers of two; the callers check them. The sign convention is the one the
// library's transforms have always had: the forward transform (sign +1) is
//     X[k] = sum over j of x[j] * exp(+2 pi i j k / n),
// and the inverse (sign -1) uses exp(-2 pi i j k / n); neither scales its result.
namespace movalt::numerics {

// n complex values stored (re, im) interleaved in data[0 .. 2n - 1], transformed in place.
void complexFourierTransform(float* data, std::size_t n, int sign);

// n real values (n >= 2) in data[0 .. n - 1], transformed in place. Forward: the packed half
// spectrum: data[0] the zero-frequency value, data[1] the value at half the sampling frequency,
// then re and im of frequencies 1 .. n/2 - 1. Inverse: from that packing back to the samples,
// multiplied by n / 2.
void realFourierTransform(float* data, std::size_t n, int sign);

// exp(+2 pi i k / n) for k < count (count <= n), computed in double and stored as floats.
void fillTwiddles(std::size_t n, std::size_t count, float* re, float* im);

}  // namespace movalt::numerics
