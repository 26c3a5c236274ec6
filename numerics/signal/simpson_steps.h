#pragma once

#include <span>

namespace movalt::numerics {

// The running integral of v (at least 6 samples, sampling frequency fs) by Simpson's rule, in
// place and before any smoothing: the integral from sample 0 to sample i + 2 is stored at i and
// i + 1 for i = 2, 4, ... while i < n - 3; the first three samples repeat the one at 2 and the last
// three the one at n - 4.
void simpsonSteps(std::span<float> v, float fs);

}  // namespace movalt::numerics
