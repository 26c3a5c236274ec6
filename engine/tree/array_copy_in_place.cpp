#include "engine/tree/array_copy_in_place.h"

#include <utility>
#include <vector>

#include "engine/tree/value_assignment.h"
#include "engine/values/carray.h"
#include "engine/values/cstring.h"

namespace movalt::tree {

namespace {

using values::ValueRef;

// An element of target that takes a new copy of source's instead of its values: the copy is made
// before anything in target changes, and the element it replaces is let go of after the copy ends.
struct Replacement {
    CArray* array;
    int32_t position;
    ValueRef<CType> value;
};

// Deeper nests than a few levels are replaced by copies, which walk them without recursion.
constexpr int deepestInPlace = 8;

// takesValuesOf of a String or an Array.
[[gnu::noinline]] bool takesContentOf(const CType& kept, const CType& copied, int depth)
{
    switch (copied.TypeCode()) {
    case CType::StringCode: {
        const auto& text = static_cast<const CString&>(kept);
        const auto& other = static_cast<const CString&>(copied);
        return text.size() != other.size() || text.isText() == other.isText();
    }
    case CType::ArrayCode: {
        const auto& nested = static_cast<const CArray&>(kept);
        const auto& inner = static_cast<const CArray&>(copied);
        return depth < deepestInPlace && nested.count() == inner.count() && nested.fieldNames() == inner.fieldNames();
    }
    default: return false;
    }
}

// Whether kept, an element of target, can become copied's copy by taking its values: both of one
// type, kept held by target alone (nobody sees it change), and a Number, Real, Bool, String (of the
// kind that taking the bytes keeps) or an Array of the same count with the same field names, as a
// copy shares them. Inline as far as the scalars, which rows and records mostly hold.
[[gnu::always_inline]] inline bool takesValuesOf(const CType* kept, const CType* copied, int depth)
{
    if (!kept || !copied || kept->references() != 1 || kept->TypeCode() != copied->TypeCode()) return false;
    const int32_t code = copied->TypeCode();
    if (code == CType::RealCode || code == CType::NumberCode || code == CType::BoolCode) [[likely]]
        return true;
    return takesContentOf(*kept, *copied, depth);
}

// Whether an element (or a null one) is a Nil, Bool, Number, Real or String: a value whose copy
// reads nothing but itself.
[[gnu::always_inline]] inline bool isScalar(const CType* element)
{
    return !element || element->TypeCode() < CType::ArrayCode;
}

// The commonest copy, a record of Bools, Numbers, Reals and Strings into one whose elements all take
// their copies' values: one walk finds them so, changing nothing, the next takes the values, without
// the plan and the list of replacements that Arrays among the elements need. InPlaceCopy would leave
// the same values, names and flags. False, with nothing changed, for any other pair.
[[gnu::always_inline]] inline bool copyScalarsInPlace(CArray& target, const CArray& source)
{
    const auto into = target.elements();
    const auto from = source.elements();
    for (size_t i = 0; i < from.size(); ++i) {
        const CType* copied = from[i].get();
        if (!copied || copied->TypeCode() == CType::ArrayCode || !takesValuesOf(into[i].get(), copied, 0)) return false;
    }
    for (size_t i = 0; i < from.size(); ++i) detail::becomesCopy(*into[i], *from[i]);
    return true;
}

// One assignment of source into target: plan walks the pairs whose source element holds more than a
// scalar (an Array, a vector), and makes copies for those that run does not take in place, without
// changing anything; it reads no scalar, and no element of target's that faces one. run then takes
// the values in place, and gives a scalar that none can take its copy: where it stands when the
// element it replaces is a scalar too, with plan's copies otherwise. A scalar's copy reads nothing
// that run changes, since an element written in place is target's alone. Each walk is inline for the
// top level, which is all that a record or a row has, and recurses for nested Arrays.
class InPlaceCopy {
public:
    InPlaceCopy(CArray& target, const CArray& source) : target_(target), source_(source) {}

    // False where an Array taken in place is the other root: a value then written in place could be
    // read afterwards as a part of source.
    bool plan() { return planLevel(target_, source_, 0); }
    void run()
    {
        copyLevel(target_, source_, 0);
        // The elements replaced are let go of with the list, as the assignment drops its elements last.
        for (Replacement& replacement : replacements_) {
            ValueRef<CType> copy = std::move(replacement.value);
            replacement.value = replacement.array->elements()[static_cast<size_t>(replacement.position)];
            replacement.array->replace(replacement.position, std::move(copy));
        }
    }

private:
    [[gnu::always_inline]] bool planLevel(CArray& target, const CArray& source, int depth)
    {
        const auto into = target.elements();
        const auto from = source.elements();
        for (size_t i = 0; i < from.size(); ++i) {
            const CType* copied = from[i].get();
            if (isScalar(copied)) [[likely]]
                continue;
            CType* kept = into[i].get();
            if (!takesValuesOf(kept, copied, depth)) {
                replacements_.push_back({&target, static_cast<int32_t>(i), copied->copy()});
                continue;
            }
            // Of the values that are not scalars, only Arrays take values in place.
            if (kept == &source_ || copied == &target_ ||
                !planNested(static_cast<CArray&>(*kept), static_cast<const CArray&>(*copied), depth + 1))
                return false;
        }
        return true;
    }
    [[gnu::noinline]] bool planNested(CArray& target, const CArray& source, int depth)
    {
        return planLevel(target, source, depth);
    }

    // The values of source's elements into target's, for the pairs that takesValuesOf allows.
    [[gnu::always_inline]] void copyLevel(CArray& target, const CArray& source, int depth)
    {
        const auto into = target.elements();
        const auto from = source.elements();
        for (size_t i = 0; i < from.size(); ++i) {
            CType* kept = into[i].get();
            const CType* copied = from[i].get();
            if (!takesValuesOf(kept, copied, depth)) {
                if (isScalar(copied)) replaceScalar(target, static_cast<int32_t>(i), kept, copied);
                continue;
            }
            if (copied->TypeCode() == CType::ArrayCode) {
                copyNested(static_cast<CArray&>(*kept), static_cast<const CArray&>(*copied), depth + 1);
                // A nested Array's copy carries its name and flag (see CArray::copy).
                kept->takeName(copied->internedName());
                kept->SetFlag(copied->GetFlag());
            } else {
                detail::becomesCopy(*kept, *copied);
            }
        }
    }
    [[gnu::noinline]] void copyNested(CArray& target, const CArray& source, int depth)
    {
        copyLevel(target, source, depth);
    }
    // The copy of a scalar in place of an element that takes none: at once for a scalar, whose
    // letting go frees nothing else; with the other replacements for anything more.
    [[gnu::noinline]] void replaceScalar(CArray& target, int32_t position, const CType* kept, const CType* copied)
    {
        ValueRef<CType> copy = copied ? copied->copy() : nullptr;
        if (isScalar(kept))
            target.replace(position, std::move(copy));
        else
            replacements_.push_back({&target, position, std::move(copy)});
    }

    CArray& target_;
    const CArray& source_;
    std::vector<Replacement> replacements_;
};

// One move of source's elements (see moveIntoArray): plan finds, changing nothing, the elements that
// their copies replace first, and run replaces them and exchanges the two arrays' elements.
class ElementMove {
public:
    explicit ElementMove(CArray& source) : source_(source) {}

    bool plan() { return planLevel(source_, 0); }
    void run(CArray& target)
    {
        for (Replacement& replacement : replacements_)
            replacement.array->replace(replacement.position, std::move(replacement.value));
        target.exchangeElements(source_);
    }

private:
    bool planLevel(CArray& level, int depth)
    {
        const auto elements = level.elements();
        for (size_t i = 0; i < elements.size(); ++i) {
            const CType* element = elements[i].get();
            if (isScalar(element)) [[likely]] {
                if (sameAsCopy(element) && (!element || element->references() == 1)) continue;
            } else if (element->TypeCode() != CType::ArrayCode) {
                return false;
            } else if (element->references() == 1) {
                if (depth + 1 >= deepestInPlace || !planNested(static_cast<CArray&>(*elements[i]), depth + 1))
                    return false;
                continue;
            }
            // An Array held by another as well may be target or lie inside it: its copy is made now,
            // before anything changes, as the assignment makes its copies first.
            replacements_.push_back({&level, static_cast<int32_t>(i), element->copy()});
        }
        return true;
    }
    [[gnu::noinline]] bool planNested(CArray& level, int depth) { return planLevel(level, depth); }

    CArray& source_;
    std::vector<Replacement> replacements_;
};

// copyIntoArray through an InPlaceCopy, out of line: the records of scalars take none of its room.
[[gnu::noinline]] bool copyPlanned(CArray& target, const CArray& source)
{
    InPlaceCopy copy(target, source);
    if (!copy.plan()) return false;
    copy.run();
    return true;
}

}  // namespace

bool moveIntoArray(CArray& target, CArray& source)
{
    if (&target == &source || target.count() != source.count()) return false;
    ElementMove move(source);
    if (!move.plan()) return false;
    move.run(target);
    return true;
}

bool copyIntoArray(CArray& target, const CType& source)
{
    if (&target == &source || source.TypeCode() != CType::ArrayCode) return false;
    const auto& from = static_cast<const CArray&>(source);
    if (target.count() != from.count()) return false;
    return copyScalarsInPlace(target, from) || copyPlanned(target, from);
}

}  // namespace movalt::tree
