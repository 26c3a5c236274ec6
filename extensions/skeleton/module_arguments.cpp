/*
 * Checks the arguments of module callbacks and stores their vector results. The typed functions
 * pass their type code to typedArgument and cast what comes back, so a null tells the callback
 * that the error is already reported.
 */
#include "extensions/skeleton/module_arguments.h"

#include <algorithm>

#include "engine/run_time_errors.h"

namespace movalt::extensions {

namespace {

template <class Value>
void storeInto(CFVector& result, std::span<const Value> values)
{
    const auto count = static_cast<int32_t>(values.size());
    // Lock is tried only when the count matches and is not zero; if it fails, or the count
    // differs, reset prepares the vector for count elements before the copy.
    if (result.count() != count || (count > 0 && !result.Lock())) result.reset(count);
    std::copy(values.begin(), values.end(), result.elements());
}

}  // namespace

CType* typedArgument(XUserFunction* node, int32_t i, int32_t typeCode)
{
    // With two arguments passed, i = 1 goes on and i = 2 stops here.
    if (node->PassedCount() <= i) {
        _RunTimeError("Wrong number of argument");
        return nullptr;
    }
    CType* argument = node->Arg(i);
    if (!argument || argument->TypeCode() != typeCode) {
        _RunTimeErrorFunction("Wrong type or number of argument", node->GetName());
        return nullptr;
    }
    return argument;
}

const CFVector* vectorArgument(XUserFunction* node, int32_t i)
{
    // The cast relies on the type code check in typedArgument; a null passes through it as null.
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

const CArray* arrayArgument(XUserFunction* node, int32_t i)
{
    return static_cast<const CArray*>(typedArgument(node, i, CType::ArrayCode));
}

const CString* stringArgument(XUserFunction* node, int32_t i)
{
    return static_cast<const CString*>(typedArgument(node, i, CType::StringCode));
}

CFVector& vectorResult(XUserFunction* node)
{
    return node->ResultAs<CFVector>(CType::FVectorCode, 1);
}

void storeValues(CFVector& result, std::span<const double> values)
{
    storeInto(result, values);
}

void storeValues(CFVector& result, std::span<const float> values)
{
    storeInto(result, values);
}

}  // namespace movalt::extensions
