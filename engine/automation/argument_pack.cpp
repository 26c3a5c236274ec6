#include "engine/automation/argument_pack.h"

#include <algorithm>

#include "engine/values/carray.h"

namespace movalt::automation_client {

namespace {
constexpr int32_t maximumArguments = 8;
}

int32_t propertyReadCount(int32_t count)
{
    return count >= 0 && count < maximumArguments ? count : maximumArguments;
}

int32_t objectPropertyReadCount(int32_t count)
{
    return count < 0 ? maximumArguments : std::min(count, maximumArguments);
}

int32_t propertyWriteCount(int32_t count)
{
    return count >= 1 && count < maximumArguments ? count - 1 : maximumArguments - 1;
}

std::optional<int32_t> voidMethodCount(int32_t count)
{
    if (count < 0) return std::nullopt;
    return std::min(count, maximumArguments - 1);
}

std::optional<int32_t> methodCount(int32_t count, int32_t elements)
{
    if (count < 0 || count > elements) count = elements;
    if (count >= maximumArguments) return std::nullopt;
    return count;
}

std::vector<automation::Variant> packArguments(CArray* arguments, int32_t count, int32_t first)
{
    std::vector<automation::Variant> slots(static_cast<size_t>(count) + 1);
    if (!arguments) return slots;
    for (int32_t i = 0; i < count; ++i) slots[static_cast<size_t>(count - i)] = (*arguments)[first + i]->GetAutoVal();
    return slots;
}

}  // namespace movalt::automation_client
