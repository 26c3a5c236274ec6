#include "numerics/signal/linear_fit.h"

#include <cmath>

using movalt::numerics::SignalStatus;

SignalStatus LinearFit(std::span<const float> x, std::span<const float> y, float& a, float& b,
                       float& siga, float& sigb, float& chi2)
{
    const std::size_t count = x.size();
    if (count < 2) return SignalStatus::TooFewSamples;
    if (y.size() < count) return SignalStatus::BadRange;
    const double n = static_cast<double>(count);
    double sx = 0.0;
    double sy = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        sx += x[i];
        sy += y[i];
    }
    const double mx = sx / n;
    double st2 = 0.0;
    float slope = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = x[i] - mx;
        st2 += t * t;
        slope = static_cast<float>(slope + t * y[i]);
    }
    if (st2 == 0.0) return SignalStatus::Singular;
    b = static_cast<float>(slope / st2);
    a = static_cast<float>((sy - sx * b) / n);
    double squares = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double residual = y[i] - a - static_cast<double>(b) * x[i];
        squares += residual * residual;
    }
    chi2 = static_cast<float>(squares);
    // n - 1, not n - 2: the spread the library has always reported.
    const double sigdat = std::sqrt(squares / (n - 1.0));
    siga = static_cast<float>(std::sqrt((1.0 + sx * sx / (n * st2)) / n) * sigdat);
    sigb = static_cast<float>(std::sqrt(1.0 / st2) * sigdat);
    return SignalStatus::Ok;
}
