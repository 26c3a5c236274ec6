#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/automation/hresult.h"
#include "platform/automation/var_type.h"
#include "platform/automation/variant.h"

namespace movalt::automation {

// One dimension of a safe array: its number of elements and the index of its first element.
struct SafeArrayBound {
    uint32_t count;
    int32_t lowerBound;
};

// A multi-dimensional array of automation values of one element type. Dimension 1 is the leftmost
// index and varies fastest in storage order; an index list names dimension 1 first. Elements of a
// VT_VARIANT array are any values; in every other array each element has the array's element type.
class SafeArray {
public:
    // Element types that an array can hold: the numeric types, VT_CY, VT_DATE, VT_BSTR, VT_BOOL,
    // VT_ERROR, VT_VARIANT, VT_UNKNOWN and VT_DISPATCH. Elements start as zero, empty texts or
    // null objects (VT_EMPTY for VT_VARIANT). None for another element type, no dimension, or more
    // elements than memory holds.
    static std::optional<SafeArray> create(VarType elementType, std::span<const SafeArrayBound> bounds);

    VarType elementType() const { return elementType_; }
    int dimensions() const { return static_cast<int>(bounds_.size()); }
    // Dimension 1 up to dimensions().
    const SafeArrayBound& bound(int dimension) const { return bounds_[dimension - 1]; }
    size_t elementCount() const { return elements_.size(); }

    // The element at the index list (one index per dimension): DISP_E_BADINDEX when the list is
    // not of the array's rank or an index lies outside its dimension.
    HRESULT getElement(std::span<const int32_t> indices, Variant& value) const;
    // Stores value at the index list. A VT_VARIANT array stores it as it is; a VT_BSTR, VT_UNKNOWN
    // or VT_DISPATCH array requires a value of exactly that type (E_INVALIDARG otherwise); any
    // other array converts it to its element type (changeType's failures).
    HRESULT putElement(std::span<const int32_t> indices, const Variant& value);

    // Elements in storage order, for whole-array conversions.
    const Variant& at(size_t position) const { return elements_[position]; }

private:
    SafeArray(VarType elementType, std::vector<SafeArrayBound> bounds);
    std::optional<size_t> position(std::span<const int32_t> indices) const;

    VarType elementType_;
    std::vector<SafeArrayBound> bounds_;
    std::vector<Variant> elements_;
};

}  // namespace movalt::automation
