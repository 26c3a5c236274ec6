#pragma once

#include "engine/values/carray.h"

namespace movalt::tree {

// copyArrayInPlace once target is an Array.
bool copyIntoArray(CArray& target, const CType& source);

// target := source for two Arrays of one count (a record or a row moved, grids trading places): the
// elements become what the Array's assignment would make them, copies of source's, in the objects
// they are where they can; target keeps its field names, name and flag, as it does through that
// assignment. An element that cannot take its copy in place (another type or count, other field
// names, held by someone else as well) is replaced by a new copy, as the assignment replaces all of
// them. False, with nothing changed, where target and source are not two distinct Arrays of one
// count, or where one lies inside the other along the elements copied in place (target := target[0],
// a parameter sharing a row := the grid), which the assignment's copy-first order then takes.
// Inline as far as the test of target's kind, which fails for most values.
inline bool copyArrayInPlace(CType& target, const CType& source)
{
    return target.TypeCode() == CType::ArrayCode && copyIntoArray(static_cast<CArray&>(target), source);
}

}  // namespace movalt::tree
