// The in-place filters: each conditions a single-precision copy of its vector with
// TConditionData and keeps the copy as its result.
#include <span>

#include "extensions/sivrel/sivrel_arguments.h"
#include "extensions/sivrel/sivrel_functions.h"
#include "numerics/signal/condition_data.h"

using movalt::numerics::SignalStatus;

namespace movalt::sivrel {

namespace {

// What the script receives when the signal routine returns a status other than Ok: the copy as the
// routine left it, or an empty vector.
enum class OnRefusal { KeepCopy, Empty };

// The shared last step of the filters, reached only once their argument checks have passed, so a
// failed check leaves the node's result untouched. The operation edits the float copy in place,
// and its status picks what is stored.
template <class Operation>
int conditioned(XUserFunction* node, const CFVector& v, float marker, Operation operation,
                OnRefusal onRefusal = OnRefusal::KeepCopy)
{
    // Copied before the result is touched: the argument may be this node's own kept result, which
    // storing would overwrite.
    std::vector<float> samples = singlePrecision(v);
    const TConditionData condition{marker, nullptr};
    const SignalStatus status = operation(condition, std::span<float>(samples));
    CFVector& result = vectorResult(node);
    if (status != SignalStatus::Ok && onRefusal == OnRefusal::Empty)
        result.clear();
    else
        storeValues(result, samples);
    // A refusal by the routine still counts as a completed call; the filters return 1 only for a
    // failed argument check.
    return 0;
}

// The functions of (v, fs, marker).
template <class Operation>
int withFrequency(XUserFunction* node, Operation operation)
{
    // Arguments are checked from left to right and the first failure ends the call, so a wrong
    // type is reported before a later argument that was not passed.
    const CFVector* v = vectorArgument(node, 0);
    if (!v) return 1;
    const CDouble* fs = realArgument(node, 1);
    if (!fs) return 1;
    float marker = 0.0f;
    if (!markerArgument(node, 2, marker)) return 1;
    const auto rate = static_cast<float>(fs->value());
    // The lambda may hold rate by reference because conditioned runs it before returning.
    return conditioned(node, *v, marker, [&](const TConditionData& c, std::span<float> s) { return operation(c, s, rate); });
}

// The low-pass filters of (v, fs, fc, marker).
template <class Operation>
int withCutOff(XUserFunction* node, Operation operation)
{
    const CFVector* v = vectorArgument(node, 0);
    if (!v) return 1;
    const CDouble* fs = realArgument(node, 1);
    if (!fs) return 1;
    const CDouble* fc = realArgument(node, 2);
    if (!fc) return 1;
    float marker = 0.0f;
    if (!markerArgument(node, 3, marker)) return 1;
    const auto rate = static_cast<float>(fs->value());
    const auto cutOff = static_cast<float>(fc->value());
    return conditioned(node, *v, marker,
                       [&](const TConditionData& c, std::span<float> s) { return operation(c, s, rate, cutOff); });
}

}  // namespace

int GCV(XUserFunction* node)
{
    const CFVector* v = vectorArgument(node, 0);
    if (!v) return 1;
    const CDouble* fs = realArgument(node, 1);
    if (!fs) return 1;
    const CLong* ider = numberArgument(node, 2);
    if (!ider) return 1;
    float marker = 0.0f;
    if (!markerArgument(node, 3, marker)) return 1;
    const auto rate = static_cast<float>(fs->value());
    // Selects the derivative Gcv gives: 0 the smoothed curve, 1 its slope, 2 its curvature. For
    // 2t² - t + 1 the last two are 4t - 1 and 4.
    const int order = ider->value();
    return conditioned(node, *v, marker,
                       [&](const TConditionData& c, std::span<float> s) { return c.Gcv(s, rate, order); });
}

// An empty result lets the script see a refusal by the length; the other filters give back as many
// samples as they were passed, refused or not.
int CubicSpline(XUserFunction* node)
{
    const CFVector* v = vectorArgument(node, 0);
    if (!v) return 1;
    const CLong* maxMissing = numberArgument(node, 1);
    if (!maxMissing) return 1;
    float marker = 0.0f;
    if (!markerArgument(node, 2, marker)) return 1;
    const int32_t allowed = maxMissing->value();
    return conditioned(
        node, *v, marker, [&](const TConditionData& c, std::span<float> s) { return c.CubSplineInt(s, allowed); },
        OnRefusal::Empty);
}

int ButterworthFilter(XUserFunction* node)
{
    // The script passes fs before fc, while the routine takes the cut-off first. Both are floats,
    // so swapping them would still compile.
    return withCutOff(node, [](const TConditionData& c, std::span<float> s, float fs, float fc) {
        return c.Butterworth(s, fc, fs, false);
    });
}

int AverageFilter(XUserFunction* node)
{
    return withCutOff(node,
                      [](const TConditionData& c, std::span<float> s, float fs, float fc) { return c.Moyenne(s, fc, fs); });
}

int Euler(XUserFunction* node)
{
    return withFrequency(node, [](const TConditionData& c, std::span<float> s, float fs) { return c.Euler(s, fs); });
}

int Trapeze(XUserFunction* node)
{
    return withFrequency(node, [](const TConditionData& c, std::span<float> s, float fs) { return c.Trapeze(s, fs); });
}

int Simpson(XUserFunction* node)
{
    // A constant 3.0 at fs 2.0 adds 3.0 / 2.0 = 1.5 per sample; away from the ends, sample j is
    // about 1.5 (j + 1.5), so 32.25 at j = 20.
    return withFrequency(node, [](const TConditionData& c, std::span<float> s, float fs) { return c.Simpson(s, fs); });
}

int Differentiate(XUserFunction* node)
{
    return withFrequency(node,
                         [](const TConditionData& c, std::span<float> s, float fs) { return c.Differentiate(s, fs); });
}

int SplineDiff(XUserFunction* node)
{
    return withFrequency(node,
                         [](const TConditionData& c, std::span<float> s, float fs) { return c.CubSplineDif(s, fs, 1); });
}

}  // namespace movalt::sivrel
