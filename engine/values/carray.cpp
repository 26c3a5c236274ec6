#include "engine/values/carray.h"

#include <cstdio>
#include <ostream>
#include <utility>
#include <vector>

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

bool isArray(const CType* value)
{
    return value && value->TypeCode() == CType::ArrayCode;
}

// Arrays nest as deep as a script makes them (thousands of levels cost a script only a loop), so
// every walk through the levels keeps its own stack on the heap rather than recursing on the
// machine stack, which they would overflow.
//
// Visits root and the arrays nested in it depth first, in order: enter(array) as an array starts
// (root included), item(element, i) for each element i (null when not defined) before an array
// element is entered, leave(array) as an array ends. A visitor's false ends the walk with false.
template <class Visitor>
bool walkNested(const CArray& root, Visitor&& visitor)
{
    struct Level {
        const CArray* array;
        int32_t next;
    };
    std::vector<Level> levels{{&root, 0}};
    if (!visitor.enter(root)) return false;
    while (!levels.empty()) {
        const Level level = levels.back();
        if (level.next == level.array->count()) {
            visitor.leave(*level.array);
            levels.pop_back();
            continue;
        }
        ++levels.back().next;
        CType* element = level.array->at(level.next);
        if (!visitor.item(element, level.next)) return false;
        if (isArray(element)) {
            const auto& nested = static_cast<const CArray&>(*element);
            if (!visitor.enter(nested)) return false;
            levels.push_back({&nested, 0});
        }
    }
    return true;
}

// The visitor parts that most walks leave out.
struct NestedVisitor {
    bool enter(const CArray&) { return true; }
    void leave(const CArray&) {}
};

// Calls act(element) on every element that is neither an array nor undefined, in order.
template <class Act>
void forEachScalar(const CArray& root, Act act)
{
    struct : NestedVisitor {
        Act* act;
        bool item(CType* element, int32_t)
        {
            if (element && !isArray(element)) (*act)(*element);
            return true;
        }
    } visitor;
    visitor.act = &act;
    walkNested(root, visitor);
}

}  // namespace

CArray::CArray(const CArray& other) : CType(other)
{
    fieldNames_ = other.fieldNames_;
    // Level by level: each nested array is first added as an empty copy of itself (with its name,
    // flag and field names, as copy() gives them), and its elements are copied when its turn comes.
    // The list of arrays waiting is made only when there is one (a record's copy has none).
    std::vector<std::pair<const CArray*, CArray*>> pending;
    std::pair<const CArray*, CArray*> next{&other, this};
    for (;;) {
        const auto [source, target] = next;
        target->items_.reserve(source->items_.size());
        for (const auto& element : source->items_) {
            if (!isArray(element.get())) {
                target->items_.push_back(copyOf(element));
                continue;
            }
            const auto& nested = static_cast<const CArray&>(*element);
            auto empty = movalt::values::makeValue<CArray>();
            empty->takeNameAndFlag(nested);
            empty->fieldNames_ = nested.fieldNames_;
            pending.emplace_back(&nested, empty.get());
            target->items_.push_back(std::move(empty));
        }
        if (pending.empty()) break;
        next = pending.back();
        pending.pop_back();
    }
}

CArray::~CArray()
{
    // Freeing a nested array frees the arrays in it from within its own destructor: an array that
    // nobody else holds hands its elements over to this list first, so that each is freed empty.
    // Elements go from the last to the first, each with all that it alone holds; the list is made
    // only for such an array.
    std::vector<ValueRef<CType>> dropped;
    for (auto element = items_.rbegin(); element != items_.rend(); ++element) {
        if (!isArray(element->get()) || (*element)->references() != 1) {
            const ValueRef<CType> gone = std::move(*element);
            continue;
        }
        dropped.push_back(std::move(*element));
        while (!dropped.empty()) {
            ValueRef<CType> inner = std::move(dropped.back());
            dropped.pop_back();
            if (isArray(inner.get()) && inner->references() == 1) {
                auto& nested = static_cast<CArray&>(*inner);
                for (auto& held : nested.items_) dropped.push_back(std::move(held));
                nested.items_.clear();
            }
        }
    }
}

void CArray::addNils(int32_t count)
{
    for (int32_t i = 0; i < count; ++i) items_.emplace_back(new CNil);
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
    Elements copies;
    copies.reserve(v.items_.size());
    for (const auto& element : v.items_) copies.push_back(copyOf(element));
    items_.swap(copies);
    return *this;
}

void CArray::clear() noexcept
{
    // Released after the array is empty, so that destructors see a consistent array.
    Elements dropped;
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

int32_t FieldKey::find(const CArray& record) const
{
    const CArray* names = record.fieldNames();
    if (!names) return -1;
    const int32_t found = record.fieldPosition(name_);
    if (found < 0) return -1;
    names_ = names;
    position_ = found;
    return found;
}

struct FieldByName::Known {
    // Enough for the fields of a record that a loop reads by turns.
    static constexpr int32_t most = 8;
    struct Name {
        std::string text;
        int32_t position;
    };
    movalt::values::ValueRef<const CArray> names;
    Name found[most];
    int32_t count = 0;
    // The name last found: the next lookup tries it first (a key kept over a loop comes again), then
    // those after it (names read by turns come in the order they were found).
    int32_t last = 0;
};

FieldByName::FieldByName() = default;
FieldByName::~FieldByName() = default;

namespace {

// Whether name's text is text (which holds no NUL), without measuring the text first. Byte by
// byte: a field's name is a few of them, fewer than the call of memcmp costs.
bool holdsText(const CString& name, std::string_view text)
{
    const auto size = static_cast<size_t>(name.CString::size());
    const char* bytes = static_cast<const char*>(name.CString::data());
    if (size < text.size() || (size != text.size() && bytes[text.size()] != '\0')) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (bytes[i] != text[i]) return false;
    return true;
}

}  // namespace

int32_t FieldByName::position(const CArray& record, const CString& name) const
{
    const CArray* names = record.fieldNames();
    if (!names) return -1;
    if (names == names_ && holdsText(name, *text_)) return position_;
    return lookUp(record, name);
}

[[gnu::noinline]] int32_t FieldByName::lookUp(const CArray& record, const CString& name) const
{
    const CArray* names = record.fieldNames();
    int32_t at = -1;
    if (names == names_) {
        const Known& known = *known_;
        int32_t candidate = known.last;
        for (int32_t tried = 1; tried < known.count && at < 0; ++tried) {
            if (++candidate == known.count) candidate = 0;
            if (holdsText(name, known.found[candidate].text)) at = candidate;
        }
    }
    if (at < 0) {
        const std::string_view text = name.text();
        const int32_t found = record.fieldPosition(text);
        if (found < 0) return -1;
        if (!known_) known_ = std::make_unique<Known>();
        Known& known = *known_;
        if (names != names_) {
            known.names = names;
            known.count = 0;
            names_ = names;
        }
        // Past the most remembered, a new name takes the place of the one after the last found.
        at = known.count < Known::most ? known.count++ : (known.last + 1) % Known::most;
        known.found[at] = {std::string(text), found};
    }
    Known& known = *known_;
    known.last = at;
    text_ = &known.found[at].text;
    position_ = known.found[at].position;
    return position_;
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

ValueRef<CType> CArray::handOverElements()
{
    auto result = movalt::values::makeValue<CArray>();
    result->takeNameAndFlag(*this);
    result->fieldNames_ = fieldNames_;
    result->takeElementsOf(*this);
    return result;
}

void CArray::takeElementsOf(CArray& source)
{
    // The elements this array held are dropped last, as an assignment drops them: of the same count
    // (an Array filled again and again), the two blocks of elements are exchanged whole and this
    // array's former ones dropped from the source, without a new block for either array.
    if (items_.size() == source.items_.size()) {
        items_.swap(source.items_);
        for (auto& held : source.items_) held = nullptr;
        return;
    }
    Elements dropped(source.items_.size());
    dropped.swap(source.items_);
    items_.swap(dropped);
}

void CArray::print(std::ostream& os) const
{
    struct : NestedVisitor {
        std::ostream* os;
        bool enter(const CArray&)
        {
            *os << '{';
            return true;
        }
        bool item(const CType* element, int32_t i)
        {
            if (i > 0) *os << ',';
            if (element && !isArray(element)) element->print(*os);
            return true;
        }
        void leave(const CArray&) { *os << '}'; }
    } visitor;
    visitor.os = &os;
    walkNested(*this, visitor);
}

void CArray::printstr(char* buffer, int max) const
{
    // Each nested array is printed into a work buffer of its own and then taken as one item of the
    // array around it, cut as that array's room says.
    constexpr int workSize = 256;
    struct Level {
        const CArray* array;
        size_t next;
        movalt::values::ListText text;
    };
    std::vector<Level> levels;
    levels.push_back({this, 0, movalt::values::ListText(max, "{", ",")});
    char work[workSize];
    for (;;) {
        Level& level = levels.back();
        const auto& items = level.array->items_;
        if (level.next < items.size()) {
            const size_t i = level.next++;
            const CType* element = items[i].get();
            if (isArray(element)) {
                levels.push_back({static_cast<const CArray*>(element), 0, movalt::values::ListText(workSize, "{", ",")});
                continue;
            }
            work[0] = '\0';
            if (element) element->printstr(work, workSize);
            if (!level.text.add(work, i + 1 == items.size())) level.next = items.size();
            continue;
        }
        if (levels.size() == 1) {
            level.text.finish("}", buffer);
            return;
        }
        level.text.finish("}", work);
        levels.pop_back();
        Level& outer = levels.back();
        const size_t outerCount = outer.array->items_.size();
        if (!outer.text.add(work, outer.next == outerCount)) outer.next = outerCount;
    }
}

int CArray::compare(const CType& v) const
{
    if (v.TypeCode() != ArrayCode) return 1;
    std::vector<std::pair<const CArray*, const CArray*>> pending{{this, static_cast<const CArray*>(&v)}};
    while (!pending.empty()) {
        const auto [left, right] = pending.back();
        pending.pop_back();
        if (left->items_.size() != right->items_.size()) return 1;
        for (size_t i = 0; i < left->items_.size(); ++i) {
            const CType* a = left->items_[i].get();
            const CType* b = right->items_[i].get();
            if (!a || !b) {
                if (a != b) return 1;
            } else if (isArray(a) && isArray(b)) {
                pending.emplace_back(static_cast<const CArray*>(a), static_cast<const CArray*>(b));
            } else if (a->compare(*b) != 0) {
                return 1;
            }
        }
    }
    return 0;
}

void CArray::negate()
{
    forEachScalar(*this, [](CType& element) { element.negate(); });
}

int CArray::Write(std::FILE* file) const
{
    int written = 0;
    forEachScalar(*this, [&](const CType& element) { written += element.Write(file); });
    return written;
}

int CArray::Writeb(std::FILE* file, const char* format) const
{
    int written = 0;
    forEachScalar(*this, [&](const CType& element) { written += element.Writeb(file, format); });
    return written;
}

bool CArray::ToWorkSpace(std::FILE* file) const
{
    if (!file) return false;
    struct : NestedVisitor {
        std::FILE* file;
        bool enter(const CArray& array) { return movalt::values::writeRecordHeader(file, ArrayCode, array.count()); }
        bool item(const CType* element, int32_t)
        {
            if (!element) return movalt::values::writeRecordHeader(file, NilCode, 1);
            return isArray(element) || element->ToWorkSpace(file);
        }
    } visitor;
    visitor.file = file;
    return walkNested(*this, visitor);
}
