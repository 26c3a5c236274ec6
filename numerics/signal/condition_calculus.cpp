#include <algorithm>
#include <cmath>
#include <vector>

#include "numerics/signal/condition_data.h"
#include "numerics/signal/simpson_steps.h"

using movalt::numerics::SignalStatus;

namespace {

bool isSamplingFrequency(float fs)
{
    return std::isfinite(fs) && fs > 0.0f;
}

}  // namespace

SignalStatus TConditionData::Differentiate(std::span<float> v, float fs) const
{
    if (!isSamplingFrequency(fs)) return SignalStatus::BadFrequency;
    const std::size_t n = v.size();
    if (n < 7) return SignalStatus::TooFewSamples;
    std::vector<float> t(n);
    const double scale = fs / 12.0;
    for (std::size_t i = 3; i + 4 <= n; ++i)
        t[i] = static_cast<float>((static_cast<double>(v[i - 2]) - 8.0 * v[i - 1] + 8.0 * v[i + 1] -
                                   v[i + 2]) *
                                  scale);
    std::fill(t.begin(), t.begin() + 3, t[3]);
    std::fill(t.end() - 3, t.end(), t[n - 4]);
    std::copy(t.begin(), t.end(), v.begin());
    // The smoothing refuses only curves it cannot average (below 1 Hz); the derivative stands.
    Moyenne(v, 0.2f * fs, fs);
    return SignalStatus::Ok;
}

SignalStatus TConditionData::Differentiate2(std::span<float> v, float fs) const
{
    if (!isSamplingFrequency(fs)) return SignalStatus::BadFrequency;
    const std::size_t n = v.size();
    if (n < 2) return SignalStatus::TooFewSamples;
    for (std::size_t i = 0; i + 1 < n; ++i)
        v[i] = static_cast<float>((static_cast<double>(v[i + 1]) - v[i]) * fs);
    v[n - 1] = v[n - 2];
    return SignalStatus::Ok;
}

SignalStatus TConditionData::Euler(std::span<float> v, float fs) const
{
    if (!isSamplingFrequency(fs)) return SignalStatus::BadFrequency;
    if (v.empty()) return SignalStatus::TooFewSamples;
    const double dt = 1.0 / fs;
    float sum = 0.0f;
    v[0] = 0.0f;
    for (std::size_t i = 1; i < v.size(); ++i) {
        sum = static_cast<float>(sum + dt * v[i]);
        v[i] = sum;
    }
    return SignalStatus::Ok;
}

SignalStatus TConditionData::Trapeze(std::span<float> v, float fs) const
{
    if (!isSamplingFrequency(fs)) return SignalStatus::BadFrequency;
    const std::size_t n = v.size();
    if (n < 3) return SignalStatus::TooFewSamples;
    // I[i] is the integral from sample 0 to sample i + 1.
    const double dt = 1.0 / fs;
    std::vector<float> integral(n);
    float inner = 0.0f;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        inner += v[i];
        integral[i] = static_cast<float>(dt * (v[0] / 2.0 + inner + v[i + 1] / 2.0));
    }
    integral[0] = integral[1];
    integral[n - 1] = integral[n - 2];
    std::copy(integral.begin(), integral.end(), v.begin());
    return SignalStatus::Ok;
}

SignalStatus TConditionData::Simpson(std::span<float> v, float fs) const
{
    if (!isSamplingFrequency(fs)) return SignalStatus::BadFrequency;
    if (v.size() < 6) return SignalStatus::TooFewSamples;
    movalt::numerics::simpsonSteps(v, fs);
    // Smooths the two-sample steps of the rule.
    Butterworth(v, 0.25f * fs, fs, false);
    return SignalStatus::Ok;
}

SignalStatus TConditionData::Stirli(std::span<float> v, float fs) const
{
    if (!isSamplingFrequency(fs)) return SignalStatus::BadFrequency;
    const std::size_t n = v.size();
    if (n < 6) return SignalStatus::TooFewSamples;
    // Without the trend line the stencil works on small numbers; its slope (per sample) is added
    // back to each derivative.
    const double first = v[0];
    const double slope = (static_cast<double>(v[n - 1]) - first) / static_cast<double>(n - 1);
    std::vector<double> u(n);
    for (std::size_t i = 0; i < n; ++i) u[i] = v[i] - (first + slope * static_cast<double>(i));
    const auto velocity = [&](std::size_t i) {
        return ((8.0 * (u[i + 1] - u[i - 1]) - (u[i + 2] - u[i - 2])) / 12.0 + slope) * fs;
    };
    const double reference = velocity(3);
    for (std::size_t i = 3; i + 3 <= n; ++i) v[i] = static_cast<float>(velocity(i) - reference);
    std::fill(v.begin(), v.begin() + 3, 0.0f);
    v[n - 2] = v[n - 1] = v[n - 3];
    return SignalStatus::Ok;
}
