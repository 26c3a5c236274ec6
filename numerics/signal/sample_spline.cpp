#include "numerics/signal/sample_spline.h"

#include <cfloat>
#include <cmath>

namespace movalt::numerics {

std::vector<CubicPiece> solveSampleSpline(std::span<const float> gaps, std::span<const float> y)
{
    const std::size_t m = y.size();
    if (m < 3 || gaps.size() < m - 1) return {};
    const std::size_t pieces = m - 1;
    // Second derivatives M at the knots from the tridiagonal system
    //     a[r] M[r-1] + b[r] M[r] + c[r] M[r+1] = d[r],  r = 1 .. pieces - 1,
    // with M[0] = 0, eliminated downwards (g, l) and substituted back upwards. Every array keeps
    // one entry to spare and starts at 0; every stored intermediate is a float.
    std::vector<float> a(m + 1), b(m + 1), c(m + 1), d(m + 1), g(m + 1), l(m + 1), second(m + 1);
    for (std::size_t r = 1; r < pieces; ++r) {
        a[r] = gaps[r - 1];
        c[r] = gaps[r];
        if (a[r] == 0.0f || c[r] == 0.0f) return {};
        b[r] = static_cast<float>(2.0 * (static_cast<double>(a[r]) + c[r]));
        d[r] = static_cast<float>(6.0 * ((static_cast<double>(y[r + 1]) - y[r]) / c[r] -
                                         (static_cast<double>(y[r]) - y[r - 1]) / a[r]));
    }
    if (b[1] == 0.0f) return {};
    g[1] = static_cast<float>(static_cast<double>(c[1]) / b[1]);
    l[1] = static_cast<float>(static_cast<double>(d[1]) / b[1]);
    for (std::size_t r = 2; r < pieces; ++r) {
        const double p = b[r] - static_cast<double>(a[r]) * g[r - 1];
        if (p == 0.0) return {};
        g[r] = static_cast<float>(c[r] / p);
        l[r] = static_cast<float>((d[r] - static_cast<double>(a[r]) * l[r - 1]) / p);
    }
    const double p = b[pieces - 1] - static_cast<double>(a[pieces - 1]) * g[pieces - 1];
    if (std::fabs(p) < 1e-5) return {};
    l[pieces] =
        static_cast<float>((d[pieces - 1] - static_cast<double>(a[pieces - 1]) * l[pieces - 2]) / p);

    second[pieces] = l[pieces];
    for (std::size_t r = pieces - 1; r >= 1; --r)
        second[r] = static_cast<float>(l[r] - static_cast<double>(g[r]) * second[r + 1]);

    std::vector<CubicPiece> result(pieces);
    for (std::size_t j = 0; j < pieces; ++j) {
        const double h = gaps[j];
        const double mj = second[j];
        const double mNext = second[j + 1];
        result[j].a3 = static_cast<float>((mNext - mj) / (6.0 * h));
        result[j].a2 = static_cast<float>(mj / 2.0);
        result[j].a1 = static_cast<float>((static_cast<double>(y[j + 1]) - y[j]) / h -
                                          (2.0 * h * mj + h * mNext) / 6.0);
        result[j].a0 = y[j];
    }
    return result;
}

float sampleOrMissing(double value, float missing)
{
    const double magnitude = std::fabs(value);
    if (magnitude > FLT_MAX || magnitude < 1e-37) return missing;
    return static_cast<float>(value);
}

ValidRun validRun(std::span<const float> v, float missing)
{
    ValidRun run;
    while (run.first < v.size() && v[run.first] == missing) ++run.first;
    if (run.first == v.size()) return {};
    run.last = v.size();
    while (v[run.last - 1] == missing) --run.last;
    return run;
}

}  // namespace movalt::numerics
