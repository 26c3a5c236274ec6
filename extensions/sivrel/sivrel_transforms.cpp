// FFT, InvFFT, SplineOffset and CubicInterpolate: the functions whose result length differs from
// the argument's or that do not work in place.
#include <algorithm>
#include <cmath>
#include <span>

#include "extensions/sivrel/sivrel_arguments.h"
#include "extensions/sivrel/sivrel_functions.h"
#include "numerics/signal/cubic_spline.h"
#include "numerics/signal/fft_calc.h"
#include "numerics/signal/spline_offset.h"

using movalt::numerics::SignalStatus;

namespace movalt::sivrel {

namespace {

// A resampled curve longer than this is refused (empty result): m comes straight from the script,
// and each sample costs a double in the result and two floats while resampling.
constexpr int32_t maxResampledCount = 1 << 24;

template <class Transform>
int transformed(XUserFunction* node, Transform transform)
{
    const CFVector* v = vectorArgument(node, 0);
    if (!v) return 1;
    const std::vector<float> samples = singlePrecision(*v);
    storeValues(vectorResult(node), transform(std::span<const float>(samples)));
    return 0;
}

}  // namespace

int FFT(XUserFunction* node)
{
    return transformed(node, &TFFTCalc::DirectFFT);
}

int InvFFT(XUserFunction* node)
{
    return transformed(node, &TFFTCalc::InverseFFT);
}

int SplineOffset(XUserFunction* node)
{
    const CFVector* v = vectorArgument(node, 0);
    if (!v) return 1;
    const CDouble* shift = realArgument(node, 1);
    if (!shift) return 1;
    float marker = 0.0f;
    if (!anyMarkerArgument(node, 2, marker)) return 1;

    const std::span<const double> values =
        v->elements() ? std::span<const double>(v->elements(), static_cast<std::size_t>(v->count()))
                      : std::span<const double>();
    const std::vector<double> shifted =
        ::SplineOffset(values, static_cast<float>(shift->value()), marker);
    // Computed before the result is touched: the argument may be this node's own kept result.
    CFVector& result = vectorResult(node);
    result.reset(static_cast<int32_t>(values.size()));
    if (shifted.size() == values.size()) std::copy(shifted.begin(), shifted.end(), result.elements());
    return 0;
}

int CubicInterpolate(XUserFunction* node)
{
    const CFVector* v = vectorArgument(node, 0);
    if (!v) return 1;
    const CDouble* fs = realArgument(node, 1);
    if (!fs) return 1;
    const CLong* m = numberArgument(node, 2);
    if (!m) return 1;

    CFVector& result = vectorResult(node);
    const int32_t count = v->count();
    const int32_t wanted = m->value();
    if (wanted < 2 || wanted > maxResampledCount || count < 2) {
        result.clear();
        return 0;
    }
    const auto h = static_cast<float>(1.0 / fs->value());
    if (!std::isfinite(h) || !(h > 0.0f)) {
        result.clear();
        return 0;
    }
    const std::vector<float> samples = singlePrecision(*v);
    TCubicSpline spline(count, wanted);
    std::vector<float> resampled(static_cast<std::size_t>(wanted));
    if (spline.CopyData(samples, 0) != SignalStatus::Ok ||
        spline.Spline(h, h, static_cast<float>(count) * h, 0) != SignalStatus::Ok ||
        spline.GetData(resampled) != SignalStatus::Ok) {
        result.clear();
        return 0;
    }
    storeValues(result, resampled);
    return 0;
}

}  // namespace movalt::sivrel
