#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/operators/arithmetic.h"
#include "engine/operators/numeric_form.h"
#include "engine/values/carray.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"

namespace movalt::functions {

// The writes of Numbers and Reals into elements of Arrays, FVectors and IVectors that a computation
// on the machine stack makes (see NumericFunction), each made as an element write by the nodes makes
// it, and kept so that they can be taken back: when the computation is left to the nodes, every
// element written gets back its object, with its type, value, name and flag, before the nodes redo
// the work. The log holds each element's value from before its first write (an element's later
// writes are not logged once its container is known to be written often), and at most mostWrites
// entries, so that its memory stays bounded: a write beyond them is refused.
class ElementWrites {
public:
    using Numeric = XAr2::Numeric;
    static constexpr size_t mostWrites = 256 * 1024;

    // n into element `position` of the Array: in place into a value of n's type, else, for a Real,
    // as a copy (without name or flag) in place of any element but an Array, a vector or a
    // Controller. False, with nothing changed, for a position outside, a Number where the element is
    // no Number (its copy would take a name and flag that the form does not have), or a full log.
    bool storeInArray(CArray& array, int32_t position, const Numeric& n)
    {
        // Most writes go in place into an element whose value from before is logged already.
        CType* element = array.at(position);
        if (element && logged(array, position) && operators::storeNumericInPlace(element, n)) return true;
        return logAndStore(array, position, n);
    }
    // The Number or Real `from`, an element of an Array (this one too), into element `position` of
    // the Array as storeInArray stores its value; false, with nothing changed, for any other value or
    // where storeInArray refuses it.
    bool copyInArray(CArray& array, int32_t position, const CType& from)
    {
        // Mostly into an element of from's type whose value from before is logged already.
        CType* element = array.at(position);
        const int32_t code = from.TypeCode();
        if (element && element->TypeCode() == code && logged(array, position)) {
            if (code == CType::RealCode) {
                static_cast<CDouble*>(element)->setValue(static_cast<const CDouble&>(from).value());
                return true;
            }
            if (code == CType::NumberCode) {
                static_cast<CLong*>(element)->setValue(static_cast<const CLong&>(from).value());
                return true;
            }
        }
        Numeric n;
        return operators::numericOf(&from, n) && logAndStore(array, position, n);
    }
    // Exchanges the values of elements x and y of the Array, which must both be Numbers or both
    // Reals, as storeInArray's writes of each one's value into the other make it; false, with nothing
    // changed, for a full log.
    bool exchangeInArray(CArray& array, int32_t x, int32_t y)
    {
        CType* first = array.at(x);
        CType* second = array.at(y);
        // Mostly elements whose values from before are logged already.
        if ((!logged(array, x) || !logged(array, y)) && !logPair(array, x, *first, y, *second)) return false;
        if (first->TypeCode() == CType::NumberCode) {
            const int32_t kept = static_cast<CLong*>(first)->value();
            static_cast<CLong*>(first)->setValue(static_cast<CLong*>(second)->value());
            static_cast<CLong*>(second)->setValue(kept);
        } else {
            const double kept = static_cast<CDouble*>(first)->value();
            static_cast<CDouble*>(first)->setValue(static_cast<CDouble*>(second)->value());
            static_cast<CDouble*>(second)->setValue(kept);
        }
        return true;
    }
    // n into element `position` of an FVector (as a Real) or an IVector (truncated to a Number);
    // false, with nothing changed, for any other container, a position outside, or a full log.
    bool storeInVector(CType& container, int32_t position, const Numeric& n);

    // Puts back what every logged write replaced, the latest first, and forgets them.
    void undo();
    // Keeps the writes and forgets them.
    void keep();

private:
    enum class Kind : uint8_t { Number, Real, FVectorElement, IVectorElement, Replaced };
    struct Entry {
        // The element's value object, its place in a vector, or the Array whose element was replaced.
        void* where;
        union {
            int32_t number;
            double real;
            // The element replaced, whose reference the entry holds (null for a null element).
            CType* replaced;
        };
        int32_t position;
        Kind kind;
    };
    // Which positions of a container written often have been logged already.
    struct Container {
        const CType* container;
        size_t entries;
        std::vector<uint64_t> logged;
    };
    static constexpr size_t mostContainers = 16;

    // Whether the element at position (inside the container) is marked logged, the container being
    // the one whose marks were met last.
    bool logged(const CType& container, int32_t position) const noexcept
    {
        if (marked_ != &container) return false;
        const auto at = static_cast<uint32_t>(position);
        return marks_[at / 64] >> (at % 64) & 1;
    }
    // Whether the element at position (of a container of size elements) needs no new entry: its
    // value from before the computation is logged already. Marks it logged otherwise.
    bool loggedBefore(const CType& container, int32_t size, int32_t position);
    // Marking positions costs a bit per element: worth it once a container of size elements has had
    // about as many entries as its marks take words.
    static size_t entriesBeforeMarks(int32_t size) { return std::max<size_t>(64, static_cast<size_t>(size) / 64); }
    // Whether the log has room for one more entry.
    bool hasRoom();
    bool logAndStore(CArray& array, int32_t position, const Numeric& n);
    // Logs the values from before of the Array's elements x and y (first and second, both Numbers or
    // both Reals) where they are not logged yet; false, with nothing logged, for a full log. Where
    // each computation makes a few swaps only (a heap's sifting), its container has no marks, and
    // both values are logged at the cost of one look at it.
    bool logPair(const CArray& array, int32_t x, CType& first, int32_t y, CType& second);
    void forget();

    std::vector<Entry> entries_;
    std::vector<Container> containers_;
    Container* last_ = nullptr;
    // The container with marks that loggedBefore met last, and its marks, which stay where they are
    // until the writes are forgotten: each write reads them without looking for the container.
    const CType* marked_ = nullptr;
    const uint64_t* marks_ = nullptr;
};

}  // namespace movalt::functions
