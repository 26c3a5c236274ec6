#include "numerics/signal/stats.h"

#include <algorithm>
#include <cmath>
#include <vector>

using movalt::numerics::SignalStatus;

double TStats::Entropie()
{
    if (Data.size() <= 2) return 0.0;
    std::vector<float> sorted(Data.begin(), Data.end());
    tritab(sorted);
    computeMedian(sorted);

    // Every run of equal values but the last contributes c ln c and c ln g, g the gap to the next
    // value.
    const double n = static_cast<double>(sorted.size());
    double s1 = 0.0;
    double s2 = 0.0;
    std::size_t runStart = 0;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i] == sorted[runStart]) continue;
        const double count = static_cast<double>(i - runStart);
        s1 += count * std::log(count);
        s2 += count * std::log(static_cast<double>(sorted[i]) - sorted[runStart]);
        runStart = i;
    }
    const double lastRun = static_cast<double>(sorted.size() - runStart);
    return ((n - lastRun) * std::log(n) + s2 - s1) / n;
}

void TStats::tritab(std::span<float> a)
{
    // NaNs go last, so that the order stays a strict weak order whatever the samples.
    std::sort(a.begin(), a.end(), [](float x, float y) {
        return x < y || (!std::isnan(x) && std::isnan(y));
    });
}

SignalStatus TStats::moment(float& ave, float& adev, float& sdev, float& var, float& skew,
                            float& curt) const
{
    const std::size_t count = Data.size();
    if (count <= 2) return SignalStatus::TooFewSamples;
    const double n = static_cast<double>(count);
    float sum = 0.0f;
    for (float x : Data) sum += x;
    const float mean = static_cast<float>(sum / n);

    float deviationSum = 0.0f;
    float absoluteSum = 0.0f;
    float squares = 0.0f;
    float cubes = 0.0f;
    float fourths = 0.0f;
    for (float x : Data) {
        const float s = x - mean;
        deviationSum += s;
        absoluteSum += std::fabs(s);
        float power = s * s;
        squares += power;
        power *= s;
        cubes += power;
        power *= s;
        fourths += power;
    }
    ave = mean;
    adev = static_cast<float>(absoluteSum / n);
    // The corrected two-pass formula: the sum of deviations is 0 up to rounding.
    var = static_cast<float>((squares - static_cast<double>(deviationSum) * deviationSum / n) /
                             (n - 1.0));
    sdev = std::sqrt(var);
    if (var != 0.0f) {
        skew = static_cast<float>(cubes / (n * var * sdev));
        curt = static_cast<float>(fourths / (n * var * var) - 3.0);
    } else {
        skew = cubes;
        curt = fourths;
    }
    return SignalStatus::Ok;
}

float TStats::Mediane()
{
    if (Median == 0.0f) {
        std::vector<float> sorted(Data.begin(), Data.end());
        tritab(sorted);
        computeMedian(sorted);
    }
    return Median;
}

float TStats::computeMedian(std::span<const float> sorted)
{
    const std::size_t n = sorted.size();
    if (n == 0)
        Median = 0.0f;
    else if (n % 2 == 1)
        Median = sorted[(n - 1) / 2];
    else
        Median = static_cast<float>((static_cast<double>(sorted[n / 2 - 1]) + sorted[n / 2]) / 2.0);
    return Median;
}

double TStats::Rms() const
{
    if (Data.empty()) return 0.0;
    double squares = 0.0;
    for (float x : Data) squares += static_cast<double>(x) * x;
    return std::sqrt(squares / static_cast<double>(Data.size()));
}

SignalStatus TStats::MinMax(float& min, float& max, float& half) const
{
    if (Data.empty()) return SignalStatus::TooFewSamples;
    const auto [lowest, highest] = std::minmax_element(Data.begin(), Data.end());
    min = *lowest;
    max = *highest;
    double total = 0.0;
    for (float x : Data) total += x;
    half = 0.0f;
    double running = 0.0;
    for (std::size_t j = 0; j < Data.size(); ++j) {
        running += Data[j];
        if (running >= total / 2.0) {
            half = static_cast<float>(j);
            break;
        }
    }
    return SignalStatus::Ok;
}

SignalStatus TStats::avgvar(float& ave, float& var) const
{
    const std::size_t count = Data.size();
    if (count == 0) return SignalStatus::TooFewSamples;
    const double n = static_cast<double>(count);
    float sum = 0.0f;
    for (float x : Data) sum += x;
    ave = static_cast<float>(sum / n);
    if (count == 1) {
        var = 0.0f;
        return SignalStatus::Ok;
    }
    float squares = 0.0f;
    float deviationSum = 0.0f;
    for (float x : Data) {
        const float s = x - ave;
        deviationSum += s;
        squares += s * s;
    }
    var = static_cast<float>((squares - static_cast<double>(deviationSum) * deviationSum / n) /
                             (n - 1.0));
    return SignalStatus::Ok;
}
