// FVector and IVector: numeric vectors filled with a ramp.
#include <algorithm>
#include <new>

#include "engine/values/cfvector.h"
#include "engine/values/civector.h"
#include "engine/values/clong.h"
#include "platform/arithmetic.h"
#include "runtime/builtins/type_array_string.h"
#include "runtime/builtins/callback_contract.h"

namespace movalt::runtime::builtins {

namespace {

struct RampArguments {
    int32_t count;
    double start;
    double step;
};

// n Number, then a start and a step of any class read as reals; false after the argument error. A
// count below 0 gives an empty vector.
bool rampArguments(XUserFunction* node, RampArguments& ramp)
{
    if (!registeredWith(node, 3)) return false;
    const auto* n = static_cast<const CLong*>(argumentOf(node, 0, CType::NumberCode));
    const CType* a = argumentOf(node, 1);
    const CType* b = argumentOf(node, 2);
    if (!n || !a || !b) {
        wrongArgument(node);
        return false;
    }
    ramp = {std::max(0, n->value()), a->AsDouble(), b->AsDouble()};
    return true;
}

}  // namespace

int FVector(XUserFunction* node)
{
    RampArguments ramp;
    if (!rampArguments(node, ramp)) return 1;
    try {
        auto& vector = node->ResultAs<CFVector>(CType::FVectorCode, 1);
        // A kept vector of the count wanted only needs its elements zeroed again.
        if (vector.count() == ramp.count && vector.elements())
            std::fill_n(vector.elements(), ramp.count, 0.0);
        else
            vector.reset(ramp.count);
        if (ramp.start != 0.0 || ramp.step != 0.0) vector.Init(ramp.start, ramp.step);
    } catch (const std::bad_alloc&) {
        return outOfMemory(node);
    }
    return 0;
}

// Start and step are cut to integers before the ramp, which runs in reals.
int IVector(XUserFunction* node)
{
    RampArguments ramp;
    if (!rampArguments(node, ramp)) return 1;
    const int32_t start = platform::truncToInt32(ramp.start);
    const int32_t step = platform::truncToInt32(ramp.step);
    try {
        auto& vector = node->ResultAs<CIVector>(CType::IVectorCode, 1);
        vector.reset(ramp.count);
        if (start != 0 || step != 0) vector.Init(start, step);
    } catch (const std::bad_alloc&) {
        return outOfMemory(node);
    }
    return 0;
}

}  // namespace movalt::runtime::builtins
