#include "numerics/signal/harmonic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "numerics/signal/stats.h"

using movalt::numerics::SignalStatus;

namespace {

constexpr int32_t mostHarmonics = 32000;

bool isInterval(float x)
{
    return std::isfinite(x) && x > 0.0f;
}

}  // namespace

SignalStatus THarmonic::CalcCoeff(std::span<const float> v, int32_t harmonics)
{
    if (v.size() < 3) return SignalStatus::TooFewSamples;
    const std::size_t cycle = v.size() - 1;
    const int32_t h = std::clamp<int64_t>(std::min<int64_t>(harmonics, static_cast<int64_t>(cycle / 2)),
                                          0, mostHarmonics);
    const double count = static_cast<double>(cycle);
    double sum = 0.0;
    double squares = 0.0;
    for (std::size_t k = 0; k < cycle; ++k) {
        sum += v[k];
        squares += static_cast<double>(v[k]) * v[k];
    }
    Coeff.assign(2 * static_cast<std::size_t>(h) + 1, 0.0f);
    StdDev.assign(static_cast<std::size_t>(h) + 1, 0.0f);
    NbSamples = static_cast<int32_t>(v.size());
    NbHarmonics = h;

    double residual = squares - sum * sum / count;
    StdDev[0] = static_cast<float>(std::sqrt(std::max(residual, 0.0) / (count - 1.0)));
    Coeff[0] = static_cast<float>(sum / count);
    const double step = 2.0 * std::numbers::pi / count;
    for (int32_t harmonic = 1; harmonic <= h; ++harmonic) {
        double cosines = 0.0;
        double sines = 0.0;
        for (std::size_t k = 0; k < cycle; ++k) {
            const double angle = step * static_cast<double>((static_cast<std::size_t>(harmonic) * k) % cycle);
            cosines += v[k] * std::cos(angle);
            sines += v[k] * std::sin(angle);
        }
        const std::size_t j = 2 * static_cast<std::size_t>(harmonic);
        const double a = cosines * 2.0 / count;
        const double b = sines * 2.0 / count;
        Coeff[j - 1] = static_cast<float>(a);
        Coeff[j] = static_cast<float>(b);
        // Each harmonic takes count / 2 times its squared amplitudes out of the residual sum of
        // squares, which is then spread over the degrees of freedom left.
        residual -= count * (a * a + b * b) / 2.0;
        if (j + 2 < v.size())
            StdDev[harmonic] =
                static_cast<float>(std::sqrt(std::max(residual, 0.0) / (count - static_cast<double>(j) - 1.0)));
    }
    return SignalStatus::Ok;
}

bool THarmonic::selected(int32_t h) const
{
    if (!UseSelect) return true;
    return static_cast<std::size_t>(h) < Select.size() && Select[static_cast<std::size_t>(h)];
}

double THarmonic::angularStep() const
{
    return 2.0 * std::numbers::pi / static_cast<double>(NbSamples - 1);
}

template <typename Term>
SignalStatus THarmonic::synthesise(std::span<float> out, bool withConstant, Term term) const
{
    if (Coeff.empty()) return SignalStatus::NoModel;
    if (out.size() < static_cast<std::size_t>(NbSamples)) return SignalStatus::BadSize;
    const double w = angularStep();
    for (int32_t i = 0; i < NbSamples; ++i) {
        float value = withConstant && selected(0) ? Coeff[0] : 0.0f;
        for (int32_t h = 1; h < NbHarmonics; ++h) {
            if (!selected(h)) continue;
            const double angle = w * static_cast<double>((static_cast<int64_t>(h) * i) % (NbSamples - 1));
            value = static_cast<float>(value + term(h, std::cos(angle), std::sin(angle)));
        }
        out[static_cast<std::size_t>(i)] = value;
    }
    return SignalStatus::Ok;
}

SignalStatus THarmonic::MakeData(std::span<float> out) const
{
    return synthesise(out, true, [&](int32_t h, double c, double s) {
        return Coeff[2 * h - 1] * c + Coeff[2 * h] * s;
    });
}

SignalStatus THarmonic::FirstDiff(std::span<float> out, float x) const
{
    if (!isInterval(x)) return SignalStatus::BadFrequency;
    const double w = angularStep() / x;
    return synthesise(out, false, [&](int32_t h, double c, double s) {
        return h * w * (Coeff[2 * h] * c - Coeff[2 * h - 1] * s);
    });
}

SignalStatus THarmonic::SecondDiff(std::span<float> out, float x) const
{
    if (!isInterval(x)) return SignalStatus::BadFrequency;
    const double w = angularStep() / x;
    return synthesise(out, false, [&](int32_t h, double c, double s) {
        return -(h * w) * (h * w) * (Coeff[2 * h - 1] * c + Coeff[2 * h] * s);
    });
}

SignalStatus THarmonic::GetEcartModel(std::span<const float> v, float& ave, float& adev,
                                      float& sdev, float& var, float& skew, float& curt) const
{
    if (Coeff.empty()) return SignalStatus::NoModel;
    if (v.size() < static_cast<std::size_t>(NbSamples)) return SignalStatus::BadSize;
    std::vector<float> residual(static_cast<std::size_t>(NbSamples));
    MakeData(residual);
    for (std::size_t i = 0; i < residual.size(); ++i) residual[i] = v[i] - residual[i];
    return TStats(residual).moment(ave, adev, sdev, var, skew, curt);
}

void THarmonic::SetSelect(std::span<const bool> flags)
{
    UnSelect();
    if (flags.empty()) return;
    Select.assign(flags.begin(), flags.end());
    UseSelect = true;
}

void THarmonic::UnSelect()
{
    Select.clear();
    UseSelect = false;
}
