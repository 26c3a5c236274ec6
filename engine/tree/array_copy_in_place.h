#pragma once

#include "engine/values/carray.h"

namespace movalt::tree {

// copyArrayInPlace once target and source are two distinct Arrays of one count.
bool copyElementsInPlace(CArray& target, const CArray& source);

// target := source for two Arrays of one count (a record or a row moved, grids trading places): the
// elements become what the Array's assignment would make them, copies of source's, in the objects
// they are where they can; target keeps its field names, name and flag, as it does through that
// assignment. An element that cannot take its copy in place (another type or count, other field
// names, held by someone else as well) is replaced by a new copy, as the assignment replaces all of
// them. False, with nothing changed, where target and source are not two distinct Arrays of one
// count, or where one lies inside the other along the elements copied in place (target := target[0],
// a parameter sharing a row := the grid), which the assignment's copy-first order then takes.
// Inline as far as the test of the values' kinds, which fails for most values.
inline bool copyArrayInPlace(CType& target, const CType& source)
{
    if (&target == &source || target.TypeCode() != CType::ArrayCode || source.TypeCode() != CType::ArrayCode)
        return false;
    auto& into = static_cast<CArray&>(target);
    const auto& from = static_cast<const CArray&>(source);
    return into.count() == from.count() && copyElementsInPlace(into, from);
}

}  // namespace movalt::tree
