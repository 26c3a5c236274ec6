#include <cmath>
#include <numbers>
#include <vector>

#include "numerics/signal/condition_data.h"
#include "numerics/signal/gcvspl.h"
#include "numerics/signal/progress_steps.h"
#include "numerics/signal/sample_spline.h"

using movalt::numerics::ProgressSteps;
using movalt::numerics::SignalStatus;

namespace {

bool isSamplingFrequency(float fs)
{
    return std::isfinite(fs) && fs > 0.0f;
}

}  // namespace

SignalStatus TConditionData::Gcv(std::span<float> v, float fs, int ider) const
{
    if (ider < 0) return SignalStatus::BadOrder;
    if (!isSamplingFrequency(fs)) return SignalStatus::BadFrequency;
    constexpr int halfOrder = 3;
    const std::size_t n = v.size();
    if (n < 2 * halfOrder) return SignalStatus::TooFewSamples;

    std::vector<double> x(n), y(n), weights(n, 1.0), c(n), work(n + 6 * (n * halfOrder + 1));
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = static_cast<double>(i) / fs;
        y[i] = v[i];
    }
    double val = -1.0;
    int ier = 0;
    gcvspl(x, y, weights, halfOrder, c, val, work, ier);
    // The knots and weights are made here, so only sampling frequencies so high that the knots
    // cannot be told apart can fail.
    if (ier != 0) return SignalStatus::BadFrequency;
    std::vector<double> q(2 * halfOrder);
    for (std::size_t i = 0; i < n; ++i) {
        int interval = static_cast<int>(i);
        v[i] = static_cast<float>(splder(ider, halfOrder, x[i], x, c, interval, q));
    }
    return SignalStatus::Ok;
}

SignalStatus TConditionData::Moyenne(std::span<float> v, float fc, float fs) const
{
    if (!isSamplingFrequency(fs)) return SignalStatus::BadFrequency;
    if (!(fc > 0.0f) || !(fs * 0.5 > fc)) return SignalStatus::BadCutOff;
    if (v.empty()) return SignalStatus::TooFewSamples;
    // A window wider than any curve is as useless as none.
    const double ratio = std::trunc(std::trunc(static_cast<double>(fs)) / fc);
    if (ratio >= static_cast<double>(v.size()) * 2.0 + 2.0) return SignalStatus::TooFewSamples;
    const std::size_t h = static_cast<std::size_t>(ratio) / 2;
    if (h < 1) return SignalStatus::BadCutOff;

    const auto run = movalt::numerics::validRun(v, Missing);
    if (run.size() == 0) return SignalStatus::NoValidSamples;
    const std::size_t width = 2 * h + 1;
    if (run.size() < width) return SignalStatus::TooFewSamples;
    // The raw samples of the current window, kept aside in a ring as the averages replace them;
    // `oldest` is where the window's first sample is.
    std::vector<float> window(v.begin() + run.first, v.begin() + run.first + width);
    std::size_t oldest = 0;
    const double divisor = static_cast<double>(width);
    ProgressSteps progress(Gauge, run.first, run.last - 1);
    progress.forward(run.first + h, run.last - h, [&](std::size_t j) {
        float sum = 0.0f;
        for (std::size_t k = oldest; k < width; ++k) sum += window[k];
        for (std::size_t k = 0; k < oldest; ++k) sum += window[k];
        v[j] = static_cast<float>(sum / divisor);
        if (j + h + 1 < run.last) window[oldest] = v[j + h + 1];
        oldest = oldest + 1 == width ? 0 : oldest + 1;
    });
    return SignalStatus::Ok;
}

SignalStatus TConditionData::Butterworth(std::span<float> v, float fc, float fs,
                                         bool critical) const
{
    if (!isSamplingFrequency(fs)) return SignalStatus::BadFrequency;
    if (!(fc > 0.0f) || !(fs * 0.5 > fc)) return SignalStatus::BadCutOff;

    // The bilinear design with the cut-off pre-warped: wc = tan(pi fc / fs). The coefficients
    // are floats, each computed in double.
    const float r = fs / fc;
    const float wc = static_cast<float>(std::tan(std::numbers::pi / r));
    const float k1 = static_cast<float>((critical ? 2.0 : std::numbers::sqrt2) * wc);
    const float k2 = static_cast<float>(static_cast<double>(wc) * wc);
    if (std::fabs(k2) < 1e-9f) return SignalStatus::BadCutOff;
    const float k3 = static_cast<float>(1.0 + k1 + k2);
    if (std::fabs(k3) < 1e-9f) return SignalStatus::BadCutOff;
    const float a0 = static_cast<float>(static_cast<double>(k2) / k3);
    const float a1 = static_cast<float>(2.0 * a0);
    const float a2 = a0;
    float k4 = static_cast<float>(2.0 * a0 / k2);
    if (std::fabs(k4) < 1e-9f) k4 = 0.0f;
    const float b1 = static_cast<float>(-2.0 * a0 + k4);
    const float b2 = static_cast<float>(1.0 - 2.0 * a0 - k4);

    if (v.empty()) return SignalStatus::TooFewSamples;
    const auto run = movalt::numerics::validRun(v, Missing);
    if (run.size() == 0) return SignalStatus::NoValidSamples;
    if (run.size() < 3) return SignalStatus::TooFewSamples;
    // Each pass works in place: the outputs replace the samples as they are computed, and the two
    // inputs still needed are kept aside. The first two samples of each pass are its starting
    // outputs. Each output is computed in double and stored as a float; the recursive terms come
    // last so that the input terms are ready before the previous output is.
    ProgressSteps progress(Gauge, run.first, run.last - 1);
    float input1 = v[run.first + 1];
    float input2 = v[run.first];
    progress.forward(run.first + 2, run.last, [&](std::size_t j) {
        const float input0 = v[j];
        const double feed = static_cast<double>(a0) * input0 + static_cast<double>(a1) * input1 +
                            static_cast<double>(a2) * input2;
        v[j] = static_cast<float>(feed + static_cast<double>(b2) * v[j - 2] +
                                  static_cast<double>(b1) * v[j - 1]);
        input2 = input1;
        input1 = input0;
    });
    input1 = v[run.last - 2];
    input2 = v[run.last - 1];
    progress.backward(run.last - 2, run.first, [&](std::size_t j) {
        const float input0 = v[j];
        const double feed = static_cast<double>(a0) * input0 + static_cast<double>(a1) * input1 +
                            static_cast<double>(a2) * input2;
        v[j] = static_cast<float>(feed + static_cast<double>(b2) * v[j + 2] +
                                  static_cast<double>(b1) * v[j + 1]);
        input2 = input1;
        input1 = input0;
    });
    return SignalStatus::Ok;
}
