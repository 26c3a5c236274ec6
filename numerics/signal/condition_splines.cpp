#include <algorithm>
#include <cmath>
#include <vector>

#include "numerics/signal/condition_data.h"
#include "numerics/signal/sample_spline.h"

using movalt::numerics::CubicPiece;
using movalt::numerics::SignalStatus;

namespace {

// The valid samples of v[first, last) as knots: their values and the gaps between their indices.
struct Knots {
    std::vector<std::size_t> index;
    std::vector<float> value;
    std::vector<float> gap;
};

Knots knotsOf(std::span<const float> v, std::size_t first, std::size_t last, float missing)
{
    Knots knots;
    for (std::size_t i = first; i < last; ++i) {
        if (v[i] == missing) continue;
        if (!knots.index.empty()) knots.gap.push_back(static_cast<float>(i - knots.index.back()));
        knots.index.push_back(i);
        knots.value.push_back(v[i]);
    }
    return knots;
}

}  // namespace

SignalStatus TConditionData::CubSplineModify(std::span<const float> v, float shift,
                                             std::span<float> out) const
{
    const std::size_t n = v.size();
    if (n < 3) return SignalStatus::TooFewSamples;
    if (out.size() < n) return SignalStatus::BadSize;
    const Knots knots = knotsOf(v, 0, n, Missing);
    const std::vector<CubicPiece> pieces = movalt::numerics::solveSampleSpline(knots.gap, knots.value);
    if (pieces.empty()) {
        std::copy(v.begin(), v.end(), out.begin());
        return knots.index.empty() ? SignalStatus::NoValidSamples : SignalStatus::Singular;
    }
    // Each sample takes the piece of the last knot at or before it; the last knot has no piece
    // of its own and continues the one before.
    std::size_t piece = 0;
    for (std::size_t d = 0; d < n; ++d) {
        if (d < knots.index.front()) {
            out[d] = Missing;
            continue;
        }
        while (piece + 1 < pieces.size() && knots.index[piece + 1] <= d) ++piece;
        const double t = static_cast<double>(d - knots.index[piece]) + shift;
        out[d] = movalt::numerics::sampleOrMissing(pieces[piece].value(t), Missing);
    }
    return SignalStatus::Ok;
}

SignalStatus TConditionData::CubSplineInt(std::span<float> v, int32_t maxMissing) const
{
    if (v.empty()) return SignalStatus::TooFewSamples;
    const auto run = movalt::numerics::validRun(v, Missing);
    if (run.size() == 0) return SignalStatus::NoValidSamples;
    const Knots knots = knotsOf(v, run.first, run.last, Missing);
    const std::size_t missing = run.size() - knots.index.size();
    if (missing == 0) return SignalStatus::Ok;
    if (maxMissing < 0 || missing > static_cast<std::size_t>(maxMissing))
        return SignalStatus::TooManyMissing;
    const std::vector<CubicPiece> pieces = movalt::numerics::solveSampleSpline(knots.gap, knots.value);
    if (pieces.empty()) return SignalStatus::Singular;
    std::size_t piece = 0;
    for (std::size_t d = run.first; d < run.last; ++d) {
        if (v[d] != Missing) continue;
        while (knots.index[piece + 1] < d) ++piece;
        const double t = static_cast<double>(d - knots.index[piece]);
        v[d] = movalt::numerics::sampleOrMissing(pieces[piece].value(t), Missing);
    }
    return SignalStatus::Ok;
}

SignalStatus TConditionData::CubSplineDif(std::span<float> v, float fs, int order) const
{
    if (!std::isfinite(fs) || !(fs > 0.0f)) return SignalStatus::BadFrequency;
    const std::size_t n = v.size();
    if (n < 3) return SignalStatus::TooFewSamples;
    const float h = 1.0f / fs;
    const std::vector<float> gaps(n - 1, h);
    const std::vector<CubicPiece> pieces =
        movalt::numerics::solveSampleSpline(gaps, std::vector<float>(v.begin(), v.end()));
    if (pieces.empty()) return SignalStatus::Singular;
    // The derivative at sample k is taken at the end of the piece that ends there; the first
    // sample, where the spline's second derivative is held at 0, repeats its neighbour.
    for (std::size_t k = 1; k < n; ++k) {
        const CubicPiece& p = pieces[k - 1];
        v[k] = static_cast<float>(order == 2 ? p.curvature(h) : p.slope(h));
    }
    v[0] = v[1];
    return SignalStatus::Ok;
}
