#include "engine/automation/argument_pack.h"

#include <algorithm>

#include "engine/values/carray.h"
#include "engine/values/variant_values.h"
#include "platform/automation/safe_array.h"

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

namespace {

// Whether the server left an argument as it was sent.
bool sameValue(const automation::Variant& a, const automation::Variant& b)
{
    using namespace automation;
    if (a.type() != b.type()) return false;
    if (a.isArray()) {
        if (a.array().elementCount() != b.array().elementCount()) return false;
        for (size_t i = 0; i < a.array().elementCount(); ++i)
            if (!sameValue(a.array().at(i), b.array().at(i))) return false;
        return true;
    }
    switch (a.type()) {
    case VT_BSTR: return a.text() == b.text();
    case VT_R4:
    case VT_R8:
    case VT_DATE: return a.real() == b.real() || (a.real() != a.real() && b.real() != b.real());
    case VT_UNKNOWN:
    case VT_DISPATCH: return a.object() == b.object();
    default: return a.integer() == b.integer();
    }
}

}  // namespace

ArgumentPack::ArgumentPack(CArray* arguments, int32_t count, int32_t first)
    : array_(arguments), first_(first), count_(static_cast<size_t>(count))
{
    if (count == 0) return;
    storage_.resize(3 * count_ + 1);
    for (int32_t i = 0; i < count; ++i) {
        if (array_) {
            value(i) = (*array_)[first + i]->GetAutoVal();
            sent(i) = value(i);
        }
        storage_[static_cast<size_t>(count - i)] = automation::Variant::byReference(value(i));
    }
}

void ArgumentPack::writeBack()
{
    if (!array_) return;
    for (int32_t i = 0; i < static_cast<int32_t>(count_); ++i) {
        const int32_t index = first_ + i;
        if (index < array_->count() && !sameValue(value(i), sent(i)))
            array_->replace(index, values::valueFromVariant(value(i)));
    }
}

}  // namespace movalt::automation_client
