#include "engine/values/carray.h"

#include <cstdio>
#include <ostream>

#include "engine/run_time_errors.h"
#include "engine/values/cfvector.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "engine/values/list_text.h"
#include "engine/values/workspace_file.h"

using movalt::values::ValueRef;

namespace {

ValueRef<CType> copyOf(const ValueRef<CType>& element)
{
    return element ? element->copy() : nullptr;
}

void reportIndex(const char* format, int32_t i)
{
    char message[64];
    std::snprintf(message, sizeof message, format, i);
    _ctRunTimeError(message);
}

}  // namespace

CArray::CArray(const CArray& other) : CType(other)
{
    items_.reserve(other.items_.size());
    for (const auto& element : other.items_) items_.push_back(copyOf(element));
    fieldNames_ = other.fieldNames_;
}

CArray::CArray(const movalt::automation::Variant& v) : CType(ArrayCode)
{
    SetAutoVal(v);
}

CArray& CArray::operator=(const CType& v)
{
    if (v.TypeCode() == ArrayCode)
        return *this = static_cast<const CArray&>(v);
    CType::operator=(v);
    return *this;
}

CArray& CArray::operator=(const CArray& v)
{
    if (this == &v) return *this;
    // The copies are made before anything is dropped: v may live inside this array.
    std::vector<ValueRef<CType>> copies;
    copies.reserve(v.items_.size());
    for (const auto& element : v.items_) copies.push_back(copyOf(element));
    items_.swap(copies);
    return *this;
}

void CArray::add(ValueRef<CType> value)
{
    items_.push_back(std::move(value));
}

void CArray::clear() noexcept
{
    // Released after the array is empty, so that destructors see a consistent array.
    std::vector<ValueRef<CType>> dropped;
    dropped.swap(items_);
}

int CArray::remove(int32_t i)
{
    if (static_cast<uint32_t>(i) >= items_.size()) {
        reportIndex("Wrong index in array [%d]", i);
        return 1;
    }
    const ValueRef<CType> dropped = std::move(items_[i]);
    items_.erase(items_.begin() + i);
    return 0;
}

CType* CArray::missingElement(int32_t i)
{
    reportIndex(static_cast<uint32_t>(i) < items_.size() ? "Element not defined [%d]" : "Wrong index in array [%d]", i);
    return this;
}

CType* CArray::operator[](const char* name)
{
    return (*this)[index(name)];
}

int32_t CArray::index(const char* name) const
{
    // A missing name matches no field.
    if (!name && fieldNames_) {
        _ctRunTimeError("Field not found ");
        return -1;
    }
    return index(std::string_view(name ? name : ""));
}

int32_t CArray::index(std::string_view name) const
{
    if (!fieldNames_) {
        char message[80];
        std::snprintf(message, sizeof message, "No structure in array [%.*s]", static_cast<int>(name.size()), name.data());
        _ctRunTimeError(message);
        return -1;
    }
    const int32_t position = fieldPosition(name);
    if (position < 0) _ctRunTimeError("Field not found ");
    return position;
}

int32_t CArray::fieldPosition(std::string_view name) const noexcept
{
    if (!fieldNames_) return -1;
    for (int32_t i = 0; i < fieldNames_->count(); ++i) {
        const CType* field = fieldNames_->at(i);
        if (field && field->TypeCode() == StringCode && static_cast<const CString*>(field)->text() == name) return i;
    }
    return -1;
}

bool CArray::replace(int32_t i, ValueRef<CType> value)
{
    if (static_cast<uint32_t>(i) >= items_.size()) return false;
    items_[i] = std::move(value);
    return true;
}

bool CArray::IsMatrix() const
{
    for (const auto& element : items_)
        if (!element || element->TypeCode() != FVectorCode) return false;
    return true;
}

bool CArray::IsSquareMatrix() const
{
    for (const auto& element : items_)
        if (!element || element->TypeCode() != FVectorCode || element->size() != count()) return false;
    return true;
}

bool CArray::CheckSameType(int32_t i, int32_t& type) const
{
    type = -1;
    const CType* element = at(i);
    if (!element || element->size() <= 0) return false;
    type = element->TypeCode();
    return true;
}

bool CArray::CheckAllSameType(int32_t& type) const
{
    type = -1;
    for (const auto& element : items_) {
        if (!element || element->size() <= 0) continue;
        if (type == -1)
            type = element->TypeCode();
        else if (element->TypeCode() != type)
            return false;
    }
    return true;
}

ValueRef<CType> CArray::copy() const
{
    auto result = ValueRef<CArray>(new CArray(*this));
    result->takeNameAndFlag(*this);
    return result;
}

void CArray::print(std::ostream& os) const
{
    os << '{';
    for (size_t i = 0; i < items_.size(); ++i) {
        if (i > 0) os << ',';
        if (items_[i]) items_[i]->print(os);
    }
    os << '}';
}

void CArray::printstr(char* buffer, int max) const
{
    movalt::values::ListText text(max, "{", ",");
    char work[256];
    for (size_t i = 0; i < items_.size(); ++i) {
        work[0] = '\0';
        if (items_[i]) items_[i]->printstr(work, sizeof work);
        if (!text.add(work, i + 1 == items_.size())) break;
    }
    text.finish("}", buffer);
}

int CArray::compare(const CType& v) const
{
    if (v.TypeCode() != ArrayCode) return 1;
    const auto& other = static_cast<const CArray&>(v);
    if (other.items_.size() != items_.size()) return 1;
    for (size_t i = 0; i < items_.size(); ++i) {
        const CType* a = items_[i].get();
        const CType* b = other.items_[i].get();
        if (!a || !b) {
            if (a != b) return 1;
        } else if (a->compare(*b) != 0) {
            return 1;
        }
    }
    return 0;
}

void CArray::negate()
{
    for (const auto& element : items_)
        if (element) element->negate();
}

int CArray::Write(std::FILE* file) const
{
    int written = 0;
    for (const auto& element : items_)
        if (element) written += element->Write(file);
    return written;
}

int CArray::Writeb(std::FILE* file, const char* format) const
{
    int written = 0;
    for (const auto& element : items_)
        if (element) written += element->Writeb(file, format);
    return written;
}

bool CArray::ToWorkSpace(std::FILE* file) const
{
    if (!file) return false;
    if (!movalt::values::writeRecordHeader(file, ArrayCode, count())) return false;
    for (const auto& element : items_) {
        const bool written = element ? element->ToWorkSpace(file)
                                     : movalt::values::writeRecordHeader(file, NilCode, 1);
        if (!written) return false;
    }
    return true;
}
