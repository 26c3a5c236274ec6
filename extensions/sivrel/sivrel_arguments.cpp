/*
 * Reads the missing-sample marker of a script call and narrows a vector to floats for the signal
 * routines. Both marker readers share one presence check and differ only in what they do with a
 * value that is not a number. Marker and samples are rounded to float alike, so a sample equal to
 * the marker stays equal to it.
 */
#include "extensions/sivrel/sivrel_arguments.h"

#include <algorithm>

#include "engine/run_time_errors.h"

namespace movalt::sivrel {

namespace {

// The marker argument is not type-checked; only its presence is.
const CType* passedMarker(XUserFunction* node, int32_t i)
{
    // The count is tested first, so Arg is asked only for an argument the call passed.
    const CType* argument = node->PassedCount() > i ? node->Arg(i) : nullptr;
    if (!argument) _RunTimeErrorFunction("Wrong number of argument", node->GetName());
    return argument;
}

}  // namespace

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

std::vector<float> singlePrecision(const CFVector& v)
{
    std::vector<float> samples(static_cast<std::size_t>(v.count()));
    // A vector without elements skips the copy, leaving the zeros the floats were created with.
    if (v.elements()) std::copy_n(v.elements(), samples.size(), samples.begin());
    return samples;
}

}  // namespace movalt::sivrel
