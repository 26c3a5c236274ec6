#include "numerics/signal/simpson_steps.h"

#include <algorithm>
#include <vector>

namespace movalt::numerics {

void simpsonSteps(std::span<float> v, float fs)
{
    const std::size_t n = v.size();
    const double dt = 1.0 / fs;
    std::vector<float> integral(n);
    // 4 v[1] + 2 v[2] + 4 v[3] + ... + 4 v[i-1] + 2 v[i], kept as it grows.
    float inner = 0.0f;
    for (std::size_t i = 2; i + 3 < n; i += 2) {
        inner = static_cast<float>(inner + 4.0 * v[i - 1] + 2.0 * v[i]);
        integral[i] = integral[i + 1] =
            static_cast<float>(dt / 3.0 * (v[0] + static_cast<double>(inner) + 4.0 * v[i + 1] + v[i + 2]));
    }
    std::fill(integral.begin(), integral.begin() + 2, integral[2]);
    std::fill(integral.end() - 3, integral.end(), integral[n - 4]);
    std::copy(integral.begin(), integral.end(), v.begin());
}

}  // namespace movalt::numerics
