#include "numerics/signal/cubic_spline.h"

#include <algorithm>
#include <cmath>

using movalt::numerics::SignalStatus;

TCubicSpline::TCubicSpline(int32_t nbIn, int32_t nbOut)
    : NbIn(nbIn), NbOut(nbOut), Valid(nbIn > 0 && nbOut > 0)
{
    if (!Valid) return;
    Input.resize(static_cast<std::size_t>(nbIn));
    Output.resize(static_cast<std::size_t>(nbOut));
}

SignalStatus TCubicSpline::CopyData(std::span<const float> src, int32_t offset)
{
    if (!Valid) return SignalStatus::TooFewSamples;
    if (offset != 0 || src.size() < Input.size()) return SignalStatus::BadRange;
    std::copy_n(src.begin(), Input.size(), Input.begin());
    return SignalStatus::Ok;
}

SignalStatus TCubicSpline::GetData(std::span<float> dst) const
{
    if (!Valid) return SignalStatus::TooFewSamples;
    if (dst.size() < Output.size()) return SignalStatus::BadSize;
    std::copy(Output.begin(), Output.end(), dst.begin());
    return SignalStatus::Ok;
}

std::vector<float> TCubicSpline::curvatures() const
{
    // With u[i] = h^2 / 6 times the second derivative at knot i and e[i] = y[i+1] - 2 y[i] + y[i-1]:
    //     u[i-1] + 4 u[i] + u[i+1] = e[i]                         for 0 < i < n - 1,
    //     -u[0] + u[1] = (e[2] - e[1]) / 6,   u[n-2] - u[n-1] = -(e[n-2] - e[n-3]) / 6,
    // the end rows matching the third derivative to that of the cubic through the first (last)
    // four samples; with only three samples their right-hand sides are 0, with two u is 0 (a
    // line). Solved by elimination (every off-diagonal entry is 1); stored values are floats.
    const std::size_t n = Input.size();
    const std::vector<float>& y = Input;
    std::vector<float> u(n, 0.0f);
    if (n < 3) return u;
    std::vector<float> diagonal(n, 4.0f);
    for (std::size_t i = 1; i + 1 < n; ++i)
        u[i] = static_cast<float>(static_cast<double>(y[i + 1]) - 2.0 * y[i] + y[i - 1]);
    diagonal[0] = diagonal[n - 1] = -1.0f;
    if (n > 3) {
        u[0] = static_cast<float>((static_cast<double>(u[2]) - u[1]) / 6.0);
        u[n - 1] = static_cast<float>(-(static_cast<double>(u[n - 2]) - u[n - 3]) / 6.0);
    }
    for (std::size_t i = 1; i < n; ++i) {
        const double factor = 1.0 / diagonal[i - 1];
        diagonal[i] = static_cast<float>(diagonal[i] - factor);
        u[i] = static_cast<float>(u[i] - factor * u[i - 1]);
    }
    u[n - 1] = static_cast<float>(static_cast<double>(u[n - 1]) / diagonal[n - 1]);
    for (std::size_t i = n - 1; i-- > 0;)
        u[i] = static_cast<float>((static_cast<double>(u[i]) - u[i + 1]) / diagonal[i]);
    return u;
}

TCubicSpline::Piece TCubicSpline::piece(const std::vector<float>& u, std::size_t i, float h) const
{
    // y[i] + b t + c t^2 + d t^3 for t from knot i; the last knot continues the previous piece's
    // cubic term. Each coefficient is stored as a float.
    const std::size_t n = Input.size();
    const std::vector<float>& y = Input;
    const double step = h;
    if (i + 1 < n)
        return {y[i],
                static_cast<float>((static_cast<double>(y[i + 1]) - y[i] - (u[i + 1] + 2.0 * u[i])) / step),
                static_cast<float>(3.0 * u[i] / (step * step)),
                static_cast<float>((static_cast<double>(u[i + 1]) - u[i]) / (step * step * step))};
    return {y[i],
            static_cast<float>((static_cast<double>(y[i]) - y[i - 1] + (u[i - 1] + 2.0 * u[i])) / step),
            static_cast<float>(3.0 * u[i] / (step * step)),
            static_cast<float>((static_cast<double>(u[i]) - u[i - 1]) / (step * step * step))};
}

SignalStatus TCubicSpline::Spline(float h, float x0, float x1, int kind)
{
    if (!Valid || NbIn < 2 || NbOut < 2) return SignalStatus::TooFewSamples;
    if (!std::isfinite(h) || !(h > 0.0f)) return SignalStatus::BadFrequency;
    if (!(x0 >= h) || !(x1 <= static_cast<double>(NbIn + 1) * h)) return SignalStatus::BadRange;
    const std::vector<float> u = curvatures();
    const float dx = static_cast<float>((static_cast<double>(x1) - x0) / (NbOut - 1));
    int32_t interval = 1;
    int32_t pieceInterval = 0;
    Piece current{};
    for (std::size_t i = 0; i < Output.size(); ++i) {
        const float at = static_cast<float>(x0 + static_cast<double>(i) * dx);
        locate(h, at, interval);
        if (interval != pieceInterval) {
            current = piece(u, static_cast<std::size_t>(interval - 1), h);
            pieceInterval = interval;
        }
        Output[i] = SplineEval(current, h, at, interval, kind);
    }
    return SignalStatus::Ok;
}

void TCubicSpline::locate(float h, float u, int32_t& interval) const
{
    const int32_t n = NbIn;
    if (interval >= n || interval < 1) interval = 1;
    const double step = h;
    if (step * interval <= u && u <= step * (interval + 1)) return;
    // Resampling walks forwards: the next interval is the likely one (the search would find it).
    if (interval < n && step * (interval + 1) <= u && u < step * (interval + 2)) {
        ++interval;
        return;
    }
    int32_t low = 1;
    int32_t high = n + 1;
    while (high > low + 1) {
        const int32_t middle = low + (high - low) / 2;
        if (u < step * middle)
            high = middle;
        else
            low = middle;
    }
    interval = low;
}

float TCubicSpline::SplineEval(const Piece& p, float h, float u, int32_t interval, int kind) const
{
    const double t = u - static_cast<double>(h) * interval;
    const double b = p.b, c = p.c, d = p.d;
    switch (kind) {
    case 0:
        return static_cast<float>(p.y + t * (b + t * (c + t * d)));
    case 1:
        return static_cast<float>(b + t * (2.0 * c + 3.0 * t * d));
    case 2:
        return static_cast<float>(2.0 * c + 6.0 * t * d);
    default:
        return -1.0f;
    }
}
