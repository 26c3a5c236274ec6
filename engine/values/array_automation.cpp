// The automation forms of arrays: safe arrays in and out.

#include <algorithm>

#include "engine/run_time_errors.h"
#include "engine/values/carray.h"
#include "engine/values/cfvector.h"
#include "engine/values/civector.h"
#include "engine/values/variant_values.h"
#include "platform/automation/safe_array.h"

using namespace movalt::automation;
using movalt::values::ValueRef;

namespace {

// An automation value keeps nested arrays as automation values of their own, and they are made,
// read and freed by recursion on the machine stack: an array nested deeper than this is not made
// into one (its place holds the failure's 0, after the error).
constexpr int deepestNesting = 256;
thread_local int nestingLevel = 0;

class NestingLevel {
public:
    NestingLevel() { ++nestingLevel; }
    ~NestingLevel() { --nestingLevel; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
    bool tooDeep() const { return nestingLevel > deepestNesting; }
};

// Rows of FVectors or IVectors as a two-dimensional array: dimension 1 the longest row, dimension 2
// the rows, each row padded with zeros.
template <class Vector>
std::optional<SafeArray> matrixArray(const CArray& rows, VarType elementType)
{
    uint32_t longest = 0;
    for (int32_t j = 0; j < rows.count(); ++j)
        if (const CType* row = rows.at(j)) longest = std::max(longest, static_cast<uint32_t>(std::max(row->size(), 0)));
    const SafeArrayBound bounds[] = {{longest, 0}, {static_cast<uint32_t>(rows.count()), 0}};
    auto array = SafeArray::create(elementType, bounds);
    if (!array) return std::nullopt;
    for (int32_t j = 0; j < rows.count(); ++j) {
        const CType* row = rows.at(j);
        if (!row || row->TypeCode() != (elementType == VT_R8 ? CType::FVectorCode : CType::IVectorCode)) continue;
        const auto& vector = static_cast<const Vector&>(*row);
        for (int32_t i = 0; i < vector.count(); ++i) {
            const int32_t indices[] = {i, j};
            const Variant element = elementType == VT_R8 ? Variant::fromR8(vector[i]) : Variant::fromI4(vector[i]);
            array->putElement(indices, element);
        }
    }
    return array;
}

// Any other array: one VARIANT per element.
std::optional<SafeArray> variantArray(const CArray& elements)
{
    const NestingLevel level;
    if (level.tooDeep()) return std::nullopt;
    const SafeArrayBound bound{static_cast<uint32_t>(elements.count()), 0};
    auto array = SafeArray::create(VT_VARIANT, {&bound, 1});
    if (!array) return std::nullopt;
    for (int32_t i = 0; i < elements.count(); ++i)
        if (const CType* element = elements.at(i)) array->putElement({&i, 1}, element->GetAutoVal());
    return array;
}

}  // namespace

Variant CArray::GetAutoVal() const
{
    if (items_.empty()) return Variant::fromI4(0);
    if (items_.size() == 1 && items_[0] &&
        (items_[0]->TypeCode() == FVectorCode || items_[0]->TypeCode() == IVectorCode))
        return items_[0]->GetAutoVal();
    int32_t type = -1;
    const bool sameType = items_.size() >= 2 && CheckAllSameType(type);
    std::optional<SafeArray> array;
    if (sameType && type == FVectorCode)
        array = matrixArray<CFVector>(*this, VT_R8);
    else if (sameType && type == IVectorCode)
        array = matrixArray<CIVector>(*this, VT_I4);
    else
        array = variantArray(*this);
    if (!array) {
        _ctRunTimeError("Unable to create SAFEARRAY structure");
        return Variant::fromI4(0);
    }
    return Variant::fromArray(std::move(*array));
}

bool CArray::SetAutoVal(const Variant& v)
{
    clear();
    fieldNames_ = nullptr;
    if (!v.isArray()) return false;
    const SafeArray& array = v.array();
    // Trailing dimensions of a single index add no level: a 3 x 1 array is a plain array of three.
    int rank = array.dimensions();
    while (rank > 1 && array.bound(rank).count == 1) --rank;
    const size_t total = array.elementCount();
    if (rank == 1) {
        for (size_t i = 0; i < total; ++i) add(movalt::values::valueFromVariant(array.at(i)));
        return true;
    }
    const size_t rowLength = array.bound(1).count;
    for (size_t start = 0; start < total; start += rowLength) {
        auto row = movalt::values::makeValue<CArray>();
        for (size_t i = 0; i < rowLength; ++i) row->add(movalt::values::valueFromVariant(array.at(start + i)));
        add(std::move(row));
    }
    return true;
}
