/*
 * Carries elements of a script array to an automation call and brings the server's changes back.
 * The count functions settle how many arguments go; the constructor then fills the slots and notes
 * each value's sent form, which writeBack compares after the call. A pack's count must lie between
 * 0 and maximumArguments, the size of sent_.
 */
#include "engine/automation/argument_pack.h"

#include <algorithm>

#include "engine/values/carray.h"
#include "engine/values/variant_values.h"

namespace movalt::automation_client {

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
    // The count includes the new value, so 3 gives two arguments, while 0 or 8 gives seven.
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


ArgumentPack::Sent ArgumentPack::sentForm(const automation::Variant& v)
{
    using namespace automation;
    Sent form{v.type(), 0};
    if (v.isArray())
        form.payload = reinterpret_cast<uintptr_t>(&v.array());
    else if (v.type() == VT_BSTR)
        form.payload = reinterpret_cast<uintptr_t>(&v.text());
    else if (v.type() == VT_UNKNOWN || v.type() == VT_DISPATCH)
        form.payload = reinterpret_cast<uintptr_t>(v.object());
    else if (v.type() == VT_R4 || v.type() == VT_R8 || v.type() == VT_DATE) {
        const double real = v.real();
        // The bits are compared, not the numbers, so an unchanged NaN counts as unchanged.
        std::memcpy(&form.payload, &real, sizeof real);
    } else {
        form.payload = static_cast<uint64_t>(v.integer());
    }
    return form;
}

ArgumentPack::ArgumentPack(CArray* arguments, int32_t count, int32_t first)
    : array_(arguments), first_(first), count_(static_cast<size_t>(count))
{
    if (count == 0) return;
    // For two arguments: slot 0, references in slots 1 and 2, values at 3 and 4, with slot 2
    // referring to the value at 3. The block must not grow afterwards, as the references point
    // into it.
    storage_.resize(2 * count_ + 1);
    for (int32_t i = 0; i < count; ++i) {
        if (array_) {
            value(i) = (*array_)[first + i]->GetAutoVal();
            sent_[static_cast<size_t>(i)] = sentForm(value(i));
        }
        storage_[static_cast<size_t>(count - i)] = automation::Variant::byReference(value(i));
    }
}

void ArgumentPack::writeBack()
{
    if (!array_) return;
    for (int32_t i = 0; i < static_cast<int32_t>(count_); ++i) {
        const int32_t index = first_ + i;
        const Sent now = sentForm(value(i));
        const Sent& before = sent_[static_cast<size_t>(i)];
        if (index < array_->count() && (now.type != before.type || now.payload != before.payload))
            array_->replace(index, values::valueFromVariant(value(i)));
    }
}

}  // namespace movalt::automation_client
