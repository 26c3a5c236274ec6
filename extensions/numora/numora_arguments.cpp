#include "extensions/numora/numora_arguments.h"

#include <algorithm>

#include "engine/run_time_errors.h"

namespace movalt::numora {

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

}  // namespace

const CArray* arrayArgument(XUserFunction* node, int32_t i)
{
    return static_cast<const CArray*>(typedArgument(node, i, CType::ArrayCode));
}

const CFVector* vectorArgument(XUserFunction* node, int32_t i)
{
    return static_cast<const CFVector*>(typedArgument(node, i, CType::FVectorCode));
}

const CLong* numberArgument(XUserFunction* node, int32_t i)
{
    return static_cast<const CLong*>(typedArgument(node, i, CType::NumberCode));
}

std::span<const double> valuesOf(const CFVector& v)
{
    if (!v.elements()) return {};
    return {v.elements(), static_cast<std::size_t>(v.count())};
}

CFVector& vectorResult(XUserFunction* node)
{
    return node->ResultAs<CFVector>(CType::FVectorCode, 1);
}

CArray& arrayResult(XUserFunction* node)
{
    return node->ResultAs<CArray>(CType::ArrayCode);
}

void storeValues(CFVector& result, std::span<const double> values)
{
    const auto count = static_cast<int32_t>(values.size());
    if (result.count() != count || (count > 0 && !result.Lock())) result.reset(count);
    std::copy(values.begin(), values.end(), result.elements());
}

}  // namespace movalt::numora
