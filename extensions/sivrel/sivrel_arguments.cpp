#include "extensions/sivrel/sivrel_arguments.h"

#include <algorithm>

#include "engine/run_time_errors.h"

namespace movalt::sivrel {

namespace {

CType* typedArgument(XUserFunction* node, int32_t i, int32_t code)
{
    if (node->PassedCount() <= i) {
        _RunTimeError("Wrong number of argument");
        return nullptr;
    }
    CType* argument = node->Arg(i);
    if (!argument || argument->TypeCode() != code) {
        _RunTimeErrorFunction("Wrong type or number of argument", node->GetName());
        return nullptr;
    }
    return argument;
}

// The marker argument is not type-checked; only its presence is.
const CType* passedMarker(XUserFunction* node, int32_t i)
{
    const CType* argument = node->PassedCount() > i ? node->Arg(i) : nullptr;
    if (!argument) _RunTimeErrorFunction("Wrong number of argument", node->GetName());
    return argument;
}

}  // namespace

const CFVector* vectorArgument(XUserFunction* node, int32_t i)
{
    return static_cast<const CFVector*>(typedArgument(node, i, CType::FVectorCode));
}

const CDouble* realArgument(XUserFunction* node, int32_t i)
{
    return static_cast<const CDouble*>(typedArgument(node, i, CType::RealCode));
}

const CLong* numberArgument(XUserFunction* node, int32_t i)
{
    return static_cast<const CLong*>(typedArgument(node, i, CType::NumberCode));
}

bool markerArgument(XUserFunction* node, int32_t i, float& marker)
{
    const CType* argument = passedMarker(node, i);
    if (!argument) return false;
    const bool numeric = argument->TypeCode() == CType::RealCode || argument->TypeCode() == CType::NumberCode;
    marker = numeric ? static_cast<float>(argument->AsDouble()) : 0.0f;
    return true;
}

bool anyMarkerArgument(XUserFunction* node, int32_t i, float& marker)
{
    const CType* argument = passedMarker(node, i);
    if (!argument) return false;
    marker = static_cast<float>(argument->AsDouble());
    return true;
}

CFVector& vectorResult(XUserFunction* node)
{
    return node->ResultAs<CFVector>(CType::FVectorCode, 1);
}

std::vector<float> singlePrecision(const CFVector& v)
{
    std::vector<float> samples(static_cast<std::size_t>(v.count()));
    if (v.elements()) std::copy_n(v.elements(), samples.size(), samples.begin());
    return samples;
}

void storeSamples(CFVector& result, std::span<const float> samples)
{
    const auto count = static_cast<int32_t>(samples.size());
    if (result.count() != count || (count > 0 && !result.Lock())) result.reset(count);
    std::copy(samples.begin(), samples.end(), result.elements());
}

}  // namespace movalt::sivrel
