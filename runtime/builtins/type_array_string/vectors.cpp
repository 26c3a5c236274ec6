// FVector and IVector: numeric vectors filled with a ramp.
#include <algorithm>
#include <new>

#include "engine/values/cfvector.h"
#include "engine/values/civector.h"
#include "engine/values/clong.h"
#include "platform/arithmetic.h"
#include "runtime/builtins/type_array_string.h"
#include "runtime/builtins/callback_contract.h"

using movalt::values::ValueRef;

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

void fillRamp(CFVector& vector, const RampArguments& ramp)
{
    // A kept vector of the count wanted only needs its elements zeroed again.
    if (vector.count() == ramp.count && vector.elements())
        std::fill_n(vector.elements(), ramp.count, 0.0);
    else
        vector.reset(ramp.count);
    if (ramp.start != 0.0 || ramp.step != 0.0) vector.Init(ramp.start, ramp.step);
}

bool isNumber(const CType& v)
{
    return v.TypeCode() == CType::NumberCode || v.TypeCode() == CType::RealCode;
}

// Larger vectors are left to the callback, so that a lack of memory for one is reported where the
// call's nodes report it.
constexpr int32_t largestDirectVector = 100000;

}  // namespace

int FVector(XUserFunction* node)
{
    RampArguments ramp;
    if (!rampArguments(node, ramp)) return 1;
    try {
        fillRamp(node->ResultAs<CFVector>(CType::FVectorCode, 1), ramp);
    } catch (const std::bad_alloc&) {
        return outOfMemory(node);
    }
    return 0;
}

bool FVectorDirect(XUserFunction&, const CType* const* arguments, ValueRef<CType>& result)
{
    const CType& n = *arguments[0];
    if (n.TypeCode() != CType::NumberCode || !isNumber(*arguments[1]) || !isNumber(*arguments[2])) return false;
    const RampArguments ramp = {std::max(0, static_cast<const CLong&>(n).value()), arguments[1]->AsDouble(),
                                arguments[2]->AsDouble()};
    if (ramp.count > largestDirectVector) return false;
    // The call's value becomes a copy of the callback's vector: the vector it holds takes the
    // elements when it has the count wanted, whoever else holds it; anything else gives way to a new
    // vector, without name or flag as the callback's.
    CType* kept = result.get();
    if (kept && kept->TypeCode() == CType::FVectorCode) {
        auto& vector = static_cast<CFVector&>(*kept);
        if (vector.count() != ramp.count || !vector.elements()) return false;
        fillRamp(vector, ramp);
        return true;
    }
    auto vector = movalt::values::makeValue<CFVector>();
    fillRamp(*vector, ramp);
    result = std::move(vector);
    return true;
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
