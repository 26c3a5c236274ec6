#include "engine/functions/element_writes.h"

#include <algorithm>

#include "engine/operators/numeric_form.h"
#include "engine/values/cfvector.h"
#include "engine/values/civector.h"
#include "platform/arithmetic.h"

namespace movalt::functions {

bool ElementWrites::loggedBefore(const CType& container, int32_t size, int32_t position)
{
    Container* known = last_;
    if (!known || known->container != &container) {
        const auto at = std::find_if(containers_.begin(), containers_.end(),
                                     [&container](const Container& c) { return c.container == &container; });
        if (at != containers_.end()) {
            known = &*at;
        } else {
            if (containers_.size() == mostContainers) return false;
            if (containers_.capacity() < mostContainers) containers_.reserve(mostContainers);
            known = &containers_.emplace_back(Container{&container, 0, {}});
        }
        last_ = known;
    }
    const auto word = static_cast<size_t>(position) / 64;
    const uint64_t bit = uint64_t{1} << (position % 64);
    if (known->logged.empty()) {
        if (++known->entries < entriesBeforeMarks(size)) return false;
        known->logged.assign((static_cast<size_t>(size) + 63) / 64, 0);
    }
    marked_ = known->container;
    marks_ = known->logged.data();
    uint64_t& marks = known->logged[word];
    if (marks & bit) return true;
    marks |= bit;
    return false;
}

bool ElementWrites::hasRoom()
{
    // The log takes its whole room at once: grown by doubling, it would copy its entries again and
    // again and touch twice the memory it holds, which costs a long computation more time than its
    // writes do. The pages its entries never reach stay untouched.
    if (entries_.capacity() < mostWrites) entries_.reserve(mostWrites);
    return entries_.size() < mostWrites;
}

bool ElementWrites::logAndStore(CArray& array, int32_t position, const Numeric& n)
{
    if (static_cast<uint32_t>(position) >= static_cast<uint32_t>(array.count()) || !hasRoom()) return false;
    CType* element = array.at(position);
    const int32_t code = element ? element->TypeCode() : CType::NilCode;
    if (!n.real && code == CType::NumberCode) {
        auto& number = static_cast<CLong&>(*element);
        if (!loggedBefore(array, array.count(), position))
            entries_.push_back(
                {.where = element, .number = number.value(), .position = position, .kind = Kind::Number});
        number.setValue(n.number);
        return true;
    }
    if (!n.real) return false;
    if (code == CType::RealCode) {
        auto& real = static_cast<CDouble&>(*element);
        if (!loggedBefore(array, array.count(), position))
            entries_.push_back({.where = element, .real = real.value(), .position = position, .kind = Kind::Real});
        real.setValue(n.value);
        return true;
    }
    // The element that a copy replaces stays alive in the entry, so that nothing it holds goes before
    // the computation is kept; an Array, a vector or a Controller (whose end may be seen) is left to
    // the nodes.
    if (element && element->alwaysShared()) return false;
    loggedBefore(array, array.count(), position);
    if (element) element->retain();
    entries_.push_back({.where = &array, .replaced = element, .position = position, .kind = Kind::Replaced});
    array.replace(position, values::makeValue<CDouble>(n.value));
    return true;
}

bool ElementWrites::logPair(const CArray& array, int32_t x, CType& first, int32_t y, CType& second)
{
    if (!hasRoom() || entries_.size() + 2 > mostWrites) return false;
    const int32_t size = array.count();
    const bool real = first.TypeCode() == CType::RealCode;
    const auto log = [&](int32_t position, CType& element) {
        if (real)
            entries_.push_back({.where = &element, .real = static_cast<CDouble&>(element).value(),
                                .position = position, .kind = Kind::Real});
        else
            entries_.push_back({.where = &element, .number = static_cast<CLong&>(element).value(),
                                .position = position, .kind = Kind::Number});
    };
    // Mostly the container met last, too few entries yet for its marks: both values are logged and
    // counted as loggedBefore counts them.
    if (Container* known = last_; known && known->container == &array && known->logged.empty() &&
                                  known->entries + 2 < entriesBeforeMarks(size)) {
        known->entries += 2;
        log(x, first);
        log(y, second);
        return true;
    }
    if (!loggedBefore(array, size, x)) log(x, first);
    if (!loggedBefore(array, size, y)) log(y, second);
    return true;
}

bool ElementWrites::storeInVector(CType& container, int32_t position, const Numeric& n)
{
    if (!hasRoom()) return false;
    if (container.TypeCode() == CType::FVectorCode) {
        auto& vector = static_cast<CFVector&>(container);
        if (!operators::holds(vector, position)) return false;
        double& element = vector.elements()[position];
        if (!loggedBefore(container, vector.count(), position))
            entries_.push_back(
                {.where = &element, .real = element, .position = position, .kind = Kind::FVectorElement});
        element = n.asDouble();
        return true;
    }
    if (container.TypeCode() != CType::IVectorCode) return false;
    auto& vector = static_cast<CIVector&>(container);
    if (!operators::holds(vector, position)) return false;
    int32_t& element = vector.elements()[position];
    if (!loggedBefore(container, vector.count(), position))
        entries_.push_back({.where = &element, .number = element, .position = position, .kind = Kind::IVectorElement});
    element = platform::truncToInt32(n.asDouble());
    return true;
}

void ElementWrites::undo()
{
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        switch (entry->kind) {
        case Kind::Number: static_cast<CLong*>(entry->where)->setValue(entry->number); break;
        case Kind::Real: static_cast<CDouble*>(entry->where)->setValue(entry->real); break;
        case Kind::FVectorElement: *static_cast<double*>(entry->where) = entry->real; break;
        case Kind::IVectorElement: *static_cast<int32_t*>(entry->where) = entry->number; break;
        case Kind::Replaced: {
            values::ValueRef<CType> replaced(entry->replaced);
            if (entry->replaced) entry->replaced->release();
            static_cast<CArray*>(entry->where)->replace(entry->position, std::move(replaced));
            break;
        }
        }
    }
    forget();
}

void ElementWrites::keep()
{
    for (const Entry& entry : entries_)
        if (entry.kind == Kind::Replaced && entry.replaced) entry.replaced->release();
    forget();
}

void ElementWrites::forget()
{
    entries_.clear();
    containers_.clear();
    last_ = nullptr;
    marked_ = nullptr;
    marks_ = nullptr;
}

}  // namespace movalt::functions
