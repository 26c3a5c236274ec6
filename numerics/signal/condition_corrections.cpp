#include <cmath>

#include "numerics/signal/condition_data.h"
#include "numerics/signal/linear_fit.h"

using movalt::numerics::SignalStatus;

namespace {

// The steps of ModifData after the mean is known.
void correct(const TConditionData& condition, std::span<float> v, float mean, float gain,
             float limit, bool fill, int32_t maxMissing, bool absolute)
{
    for (float& x : v) {
        x -= mean;
        if (gain != 1.0f) x *= gain;
        if (limit != 0.0f && std::fabs(x) > limit) x = condition.Missing;
    }
    if (fill) condition.CubSplineInt(v, maxMissing);
    if (absolute)
        for (float& x : v) x = std::fabs(x);
}

float meanOf(std::span<const float> v)
{
    float mean = 0.0f;
    const double n = static_cast<double>(v.size());
    for (float x : v) mean = static_cast<float>(mean + x / n);
    return mean;
}

}  // namespace

SignalStatus TConditionData::ModifData(std::span<float> v, bool removeMean, float gain, float limit,
                                       bool fill, int32_t maxMissing, bool absolute) const
{
    if (v.empty()) return SignalStatus::TooFewSamples;
    correct(*this, v, removeMean ? meanOf(v) : 0.0f, gain, limit, fill, maxMissing, absolute);
    return SignalStatus::Ok;
}

SignalStatus TConditionData::ModifData2(std::span<float> v, bool removeMean, int32_t start,
                                        int32_t length, float gain, float limit, bool fill,
                                        int32_t maxMissing, bool absolute) const
{
    if (v.empty()) return SignalStatus::TooFewSamples;
    float mean = 0.0f;
    if (removeMean) {
        if (start != 0 && length != 0) {
            if (start < 0 || length < 0 ||
                static_cast<std::size_t>(start) + static_cast<std::size_t>(length) > v.size())
                return SignalStatus::BadRange;
            mean = meanOf(v.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
        } else {
            mean = meanOf(v);
        }
    }
    correct(*this, v, mean, gain, limit, fill, maxMissing, absolute);
    return SignalStatus::Ok;
}

SignalStatus TConditionData::Fit(std::span<const float> x, std::span<const float> y, float& a,
                                 float& b, float& siga, float& sigb, float& chi2) const
{
    return LinearFit(x, y, a, b, siga, sigb, chi2);
}
