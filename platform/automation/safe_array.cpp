#include "platform/automation/safe_array.h"

#include <new>

namespace movalt::automation {

namespace {

Variant initialElement(VarType elementType)
{
    switch (elementType) {
    case VT_VARIANT: return Variant();
    case VT_BSTR: return Variant::fromText("");
    case VT_UNKNOWN:
    case VT_DISPATCH: return Variant::fromObject(elementType, nullptr);
    case VT_R4:
    case VT_R8:
    case VT_DATE: return Variant::fromReal(elementType, 0.0);
    case VT_BOOL: return Variant::fromBool(false);
    case VT_CY: return Variant::fromCurrency(0);
    default: return Variant::fromInteger(elementType, 0);
    }
}

}  // namespace

SafeArray::SafeArray(VarType elementType, std::vector<SafeArrayBound> bounds)
    : elementType_(elementType), bounds_(std::move(bounds))
{
}

std::optional<SafeArray> SafeArray::create(VarType elementType, std::span<const SafeArrayBound> bounds)
{
    if (!isArrayElementType(elementType) || bounds.empty()) return std::nullopt;
    const size_t limit = std::vector<Variant>().max_size();
    size_t total = 1;
    for (const auto& bound : bounds) {
        if (bound.count != 0 && total > limit / bound.count) return std::nullopt;
        total *= bound.count;
    }
    try {
        SafeArray array(elementType, std::vector<SafeArrayBound>(bounds.begin(), bounds.end()));
        array.elements_.assign(total, initialElement(elementType));
        return array;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<size_t> SafeArray::position(std::span<const int32_t> indices) const
{
    if (indices.size() != bounds_.size()) return std::nullopt;
    size_t offset = 0;
    size_t stride = 1;
    for (size_t dimension = 0; dimension < bounds_.size(); ++dimension) {
        const int64_t index = static_cast<int64_t>(indices[dimension]) - bounds_[dimension].lowerBound;
        if (index < 0 || index >= bounds_[dimension].count) return std::nullopt;
        offset += static_cast<size_t>(index) * stride;
        stride *= bounds_[dimension].count;
    }
    return offset;
}

HRESULT SafeArray::getElement(std::span<const int32_t> indices, Variant& value) const
{
    const auto at = position(indices);
    if (!at) return DISP_E_BADINDEX;
    value = elements_[*at];
    return S_OK;
}

HRESULT SafeArray::putElement(std::span<const int32_t> indices, const Variant& value)
{
    const auto at = position(indices);
    if (!at) return DISP_E_BADINDEX;
    Variant stored(value);
    if (elementType_ == VT_BSTR || elementType_ == VT_UNKNOWN || elementType_ == VT_DISPATCH) {
        if (value.type() != elementType_) return E_INVALIDARG;
    } else if (elementType_ != VT_VARIANT) {
        const HRESULT result = stored.changeType(elementType_);
        if (failed(result)) return result;
    }
    elements_[*at] = std::move(stored);
    return S_OK;
}

}  // namespace movalt::automation
