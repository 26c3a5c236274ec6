#include <algorithm>
#include <cmath>
#include <vector>

#include "numerics/signal/condition_data.h"
#include "numerics/signal/sample_spline.h"

using movalt::numerics::CubicPiece;
using movalt::numerics::SignalStatus;

namespace {

// The valid samples of v[first, last) as knots: their values and the gaps between them.
struct Knots {
    std::vector<float> value;
    std::vector<float> gap;
};

Knots knotsOf(std::span<const float> v, std::size_t first, std::size_t last, float missing)
{
    Knots knots;
    knots.value.reserve(last - first);
    knots.gap.reserve(last - first);
    std::size_t previous = first;
    for (std::size_t i = first; i < last; ++i) {
        if (v[i] == missing) continue;
        if (!knots.value.empty()) knots.gap.push_back(static_cast<float>(i - previous));
        knots.value.push_back(v[i]);
        previous = i;
    }
    return knots;
}

// The piece that starts at knot k.
CubicPiece pieceAt(const Knots& knots, const std::vector<float>& curvatures, std::size_t k)
{
    return movalt::numerics::sampleSplinePiece(knots.value[k], knots.value[k + 1], curvatures[k],
                                               curvatures[k + 1], knots.gap[k]);
}

}  // namespace

SignalStatus TConditionData::CubSplineModify(std::span<const float> v, float shift,
                                             std::span<float> out) const
{
    const std::size_t n = v.size();
    if (n < 3) return SignalStatus::TooFewSamples;
    if (out.size() < n) return SignalStatus::BadSize;
    const Knots knots = knotsOf(v, 0, n, Missing);
    const std::vector<float> curvatures =
        movalt::numerics::sampleSplineCurvatures({knots.gap}, knots.value);
    if (curvatures.empty()) {
        std::copy(v.begin(), v.end(), out.begin());
        return knots.value.empty() ? SignalStatus::NoValidSamples : SignalStatus::Singular;
    }
    // Each sample takes the piece of the last knot at or before it; the last knot has no piece
    // of its own and continues the one before. Samples before the first knot stay missing.
    const std::size_t lastPiece = knots.value.size() - 2;
    std::size_t knot = 0;
    bool started = false;
    std::size_t knotSample = 0;
    CubicPiece piece{};
    for (std::size_t d = 0; d < n; ++d) {
        if (v[d] != Missing && (!started || knot < lastPiece)) {
            if (started) ++knot;
            started = true;
            knotSample = d;
            piece = pieceAt(knots, curvatures, knot);
        }
        if (!started) {
            out[d] = Missing;
            continue;
        }
        const double t = static_cast<double>(d - knotSample) + shift;
        out[d] = movalt::numerics::sampleOrMissing(piece.value(t), Missing);
    }
    return SignalStatus::Ok;
}

SignalStatus TConditionData::CubSplineInt(std::span<float> v, int32_t maxMissing) const
{
    if (v.empty()) return SignalStatus::TooFewSamples;
    const auto run = movalt::numerics::validRun(v, Missing);
    if (run.size() == 0) return SignalStatus::NoValidSamples;
    const Knots knots = knotsOf(v, run.first, run.last, Missing);
    const std::size_t missing = run.size() - knots.value.size();
    if (missing == 0) return SignalStatus::Ok;
    if (maxMissing < 0 || missing > static_cast<std::size_t>(maxMissing))
        return SignalStatus::TooManyMissing;
    const std::vector<float> curvatures =
        movalt::numerics::sampleSplineCurvatures({knots.gap}, knots.value);
    if (curvatures.empty()) return SignalStatus::Singular;
    // The run starts and ends with knots, so every missing sample lies on the piece of the last
    // knot before it.
    std::size_t knot = 0;
    std::size_t knotSample = run.first;
    CubicPiece piece = pieceAt(knots, curvatures, 0);
    for (std::size_t d = run.first + 1; d < run.last; ++d) {
        if (v[d] == Missing) {
            const double t = static_cast<double>(d - knotSample);
            v[d] = movalt::numerics::sampleOrMissing(piece.value(t), Missing);
        } else if (++knot < knots.value.size() - 1) {
            knotSample = d;
            piece = pieceAt(knots, curvatures, knot);
        }
    }
    return SignalStatus::Ok;
}

SignalStatus TConditionData::CubSplineDif(std::span<float> v, float fs, int order) const
{
    if (!std::isfinite(fs) || !(fs > 0.0f)) return SignalStatus::BadFrequency;
    const std::size_t n = v.size();
    if (n < 3) return SignalStatus::TooFewSamples;
    const float h = 1.0f / fs;
    const std::vector<float> curvatures = movalt::numerics::sampleSplineCurvatures({{}, h}, v);
    if (curvatures.empty()) return SignalStatus::Singular;
    // The derivative at sample k is taken at the end of the piece that ends there; the first
    // sample, where the spline's second derivative is held at 0, repeats its neighbour.
    float previous = v[0];
    for (std::size_t k = 1; k < n; ++k) {
        const float current = v[k];
        const CubicPiece p =
            movalt::numerics::sampleSplinePiece(previous, current, curvatures[k - 1], curvatures[k], h);
        v[k] = static_cast<float>(order == 2 ? p.curvature(h) : p.slope(h));
        previous = current;
    }
    v[0] = v[1];
    return SignalStatus::Ok;
}
