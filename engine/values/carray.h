#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values/ctype.h"
#include "engine/values/small_value_pool.h"

class CString;

// The script's Array, in three uses: a plain array of values of any types, nested to any depth; a
// structure instance, whose elements are its fields and whose field names are a second array of
// Strings; and a matrix, an array of FVector rows. Elements are counted references: an element
// handed out stays the array's as long as the array keeps it, and may be held by others too. An
// element may be null ("not defined"); every operation accepts that.
class CArray final : public CType {
public:
    // Records are made and dropped as often as scalars (a copy per assignment into a slot).
    MOVALT_POOLED_VALUE

    CArray() noexcept : CType(ArrayCode) {}
    // A deep copy of every element, sharing the field names; not the name.
    CArray(const CArray& other);
    // An array made from an automation value (SetAutoVal).
    explicit CArray(const movalt::automation::Variant& v);
    // From an Array: clear(), then a copy of each of its elements; this array's field names stay.
    // From anything else the base assignment's error.
    CArray& operator=(const CType& v) override;
    CArray& operator=(const CArray& v);

    int32_t count() const noexcept { return static_cast<int32_t>(items_.size()); }
    // Appends a value, which the array keeps.
    void add(movalt::values::ValueRef<CType> value) { items_.push_back(std::move(value)); }
    // Room for count elements in all, so that adding up to that many moves no element.
    void reserve(int32_t count) { items_.reserve(static_cast<size_t>(count)); }
    // Appends count new Nils, each a value of its own (nothing for a count below 1).
    void addNils(int32_t count);
    // Drops every element; the field names stay.
    void clear() noexcept;
    // Drops element i: 0, or 1 after "Wrong index in array [%d]" when there is no element i.
    int remove(int32_t i);
    // Element i. Outside the array "Wrong index in array [%d]", a null element "Element not
    // defined [%d]", and in both cases the array itself (so nothing is ever written through the
    // result after an error: code that checks the index itself uses at()).
    CType* operator[](int32_t i)
    {
        if (static_cast<uint32_t>(i) >= items_.size() || !items_[i]) [[unlikely]]
            return missingElement(i);
        return items_[i].get();
    }
    // The field of that name (exact bytes, case matters): a missing field reports the field error
    // and then the index error.
    CType* operator[](const char* name);
    // Position of the field of that name, or -1 after "Field not found " (with field names) or
    // "No structure in array [%s]" (without).
    int32_t index(const char* name) const;
    int32_t index(std::string_view name) const;
    // The same position without a report: -1 when there is no such field or no field names.
    int32_t fieldPosition(std::string_view name) const noexcept;
    // Element i without a report: null outside the array or for a null element.
    CType* at(int32_t i) const noexcept
    {
        return static_cast<uint32_t>(i) < items_.size() ? items_[i].get() : nullptr;
    }
    // Every element as it lies (a null element empty), for a walk over many that reads the count
    // once: at() checks its position each time.
    std::span<const movalt::values::ValueRef<CType>> elements() const noexcept { return {items_.data(), items_.size()}; }
    // Puts a value in place of element i (the array keeps it); false outside the array.
    bool replace(int32_t i, movalt::values::ValueRef<CType> value)
    {
        if (static_cast<uint32_t>(i) >= items_.size()) return false;
        items_[i] = std::move(value);
        return true;
    }

    // The Strings naming a structure's fields, null for a plain array. Copies of a structure share
    // one table (a record copied into an array slot makes no new names), so it is never changed:
    // new names come whole with SetFieldNames.
    const CArray* fieldNames() const noexcept { return fieldNames_.get(); }
    void SetFieldNames(movalt::values::ValueRef<CArray> names) { fieldNames_ = std::move(names); }

    // Every element an FVector (true for an empty array); and each of length count().
    bool IsMatrix() const;
    bool IsSquareMatrix() const;
    // type = -1, then the type code of element i when it exists with a size above 0.
    bool CheckSameType(int32_t i, int32_t& type) const;
    // type = -1, then the code that every element with a size above 0 has; false when two differ.
    bool CheckAllSameType(int32_t& type) const;

    const void* data() const override { return nullptr; }
    void* data() override { return nullptr; }
    int32_t size() const override { return count(); }
    // The copy carries the name and the flag.
    movalt::values::ValueRef<CType> copy() const override;
    // For an array whose elements nothing reads again through it: what copy() gives, made of this
    // array's own elements instead of copies of them. This array keeps its count, each element null.
    movalt::values::ValueRef<CType> handOverElements();
    // For a source whose elements nothing reads again through it: what assigning it gives (this
    // array's field names stay), made of its own elements. The source keeps its count, each element
    // null. Neither array may hold the other.
    void takeElementsOf(CArray& source);
    // Exchanges the elements of the two arrays; each keeps its name, flag and field names.
    void exchangeElements(CArray& other) noexcept { items_.swap(other.items_); }
    // "{", the elements separated by ",", "}"; nested arrays nest their braces.
    void print(std::ostream& os) const override;
    // The same, cut with "..." where the buffer ends.
    void printstr(char* buffer, int max) const override;
    // 0 when the other value is an Array of the same count whose elements compare equal, else 1.
    int compare(const CType& v) const override;
    bool empty() const override { return items_.empty(); }
    // Negates every element.
    void negate() override;
    // Every element's binary form in turn; the sum of their items.
    int Write(std::FILE* file) const override;
    int Writeb(std::FILE* file, const char* format) const override;
    // Code 5 and the count, then every element's complete record (a null element as a Nil).
    bool ToWorkSpace(std::FILE* file) const override;
    // Rows of FVectors (or IVectors) become a two-dimensional array of VT_R8 (VT_I4), padded with
    // zeros to the longest row; a single vector element gives that vector's own form; any other
    // array a one-dimensional array of VARIANTs, one per element; an empty array VT_I4 0. A failure
    // to make the array reports "Unable to create SAFEARRAY structure" and gives VT_I4 0.
    movalt::automation::Variant GetAutoVal() const override;
    // Empties the array and its field names, then takes an array value: one dimension gives its
    // elements, more give one Array per index of the higher dimensions (trailing dimensions of one
    // index do not count), each element converted by its type (valueFromVariant). False, and empty,
    // for a value that is not an array.
    bool SetAutoVal(const movalt::automation::Variant& v) override;

protected:
    ~CArray() override;

private:
    using Elements =
        std::vector<movalt::values::ValueRef<CType>, movalt::values::SmallValueAllocator<movalt::values::ValueRef<CType>>>;

    CType* missingElement(int32_t i);

    Elements items_;
    movalt::values::ValueRef<CArray> fieldNames_;
};

// A field name whose position is found once per table of field names: copies of a structure share
// one table that never changes, so a name found in one record is at the same position in every
// record that shares its table. Holding the table keeps its address from naming another one later.
class FieldKey {
public:
    explicit FieldKey(std::string_view name) : name_(name) {}

    // The field's position in record; -1 when it has no field of that name.
    int32_t position(const CArray& record) const
    {
        if (record.fieldNames() != names_.get()) [[unlikely]]
            return find(record);
        return position_;
    }

private:
    // position for a record of another table of names, out of line: the readers of fields keep no
    // registers for it.
    int32_t find(const CArray& record) const;

    std::string name_;
    mutable movalt::values::ValueRef<const CArray> names_;
    mutable int32_t position_ = -1;
};

// Where the field named by a String that may change between lookups (a variable's, an element of an
// Array of names) is in records: the positions of the last few names found in one table of names are
// remembered, so that a loop going round a set of names looks each one up once; a record with
// another table starts over. Nothing is allocated until a name is first found.
class FieldByName {
public:
    FieldByName();
    ~FieldByName();

    // The field's position in record; -1 when it has no field of that name.
    int32_t position(const CArray& record, const CString& name) const;

private:
    struct Known;
    // position when the name is not the one last found in that table.
    int32_t lookUp(const CArray& record, const CString& name) const;

    mutable std::unique_ptr<Known> known_;
    // The table that known_ holds, and the name last found in it with its position.
    mutable const CArray* names_ = nullptr;
    mutable const std::string* text_ = nullptr;
    mutable int32_t position_ = -1;
};
