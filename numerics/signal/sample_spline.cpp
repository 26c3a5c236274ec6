#include "numerics/signal/sample_spline.h"

#include <cfloat>
#include <cmath>

namespace movalt::numerics {

std::vector<float> sampleSplineCurvatures(KnotSpacing spacing, std::span<const float> y)
{
    const std::size_t m = y.size();
    if (m < 3) return {};
    const std::size_t pieces = m - 1;
    // The rows a[r] M[r-1] + b[r] M[r] + c[r] M[r+1] = d[r], r = 1 .. pieces - 1, with a[r] and
    // c[r] the gaps on either side, b[r] = 2 (a[r] + c[r]), d[r] six times the change of slope,
    // and M[0] = 0; eliminated downwards (factors g, right-hand sides l), closed by the library's
    // last row and substituted back upwards into l. Every stored intermediate is a float.
    std::vector<float> g(m + 1, 0.0f), l(m + 1, 0.0f);
    const auto row = [&](std::size_t r, float& a, float& b, float& c, float& d) {
        a = spacing[r - 1];
        c = spacing[r];
        b = static_cast<float>(2.0 * (static_cast<double>(a) + c));
        d = static_cast<float>(6.0 * ((static_cast<double>(y[r + 1]) - y[r]) / c -
                                      (static_cast<double>(y[r]) - y[r - 1]) / a));
    };
    for (std::size_t k = 0; k < pieces; ++k)
        if (spacing[k] == 0.0f) return {};
    float a, b, c, d;
    row(1, a, b, c, d);
    if (b == 0.0f) return {};
    g[1] = static_cast<float>(static_cast<double>(c) / b);
    l[1] = static_cast<float>(static_cast<double>(d) / b);
    for (std::size_t r = 2; r < pieces; ++r) {
        row(r, a, b, c, d);
        const double p = b - static_cast<double>(a) * g[r - 1];
        if (p == 0.0) return {};
        g[r] = static_cast<float>(c / p);
        l[r] = static_cast<float>((d - static_cast<double>(a) * l[r - 1]) / p);
    }
    row(pieces - 1, a, b, c, d);
    const double p = b - static_cast<double>(a) * g[pieces - 1];
    if (std::fabs(p) < 1e-5) return {};
    l[pieces] = static_cast<float>((d - static_cast<double>(a) * l[pieces - 2]) / p);

    // Back substitution, M[r] = l[r] - g[r] M[r+1], in place.
    for (std::size_t r = pieces - 1; r >= 1; --r)
        l[r] = static_cast<float>(l[r] - static_cast<double>(g[r]) * l[r + 1]);
    l[0] = 0.0f;
    l.resize(m);
    return l;
}

CubicPiece sampleSplinePiece(float y0, float y1, float m0, float m1, float h)
{
    const double step = h;
    return {y0,
            static_cast<float>((static_cast<double>(y1) - y0) / step -
                               (2.0 * step * m0 + step * m1) / 6.0),
            static_cast<float>(m0 / 2.0),
            static_cast<float>((static_cast<double>(m1) - m0) / (6.0 * step))};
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
