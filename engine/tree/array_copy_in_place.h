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

// target := source for two distinct Arrays of one count, where nothing reads source's elements
// through it again before source is filled anew (tmp := g right before g := next, grids trading
// places): target takes source's elements themselves instead of copies, and source takes target's
// for its next assignment to fill in place. An element that is not what its copy would be (a Real
// with a name or a flag), or that another holds as well, is first replaced in source by its copy,
// as the assignment would give target that copy. Neither array may hold the other (source must not
// lie inside target: its caller makes sure). False, with nothing changed, where the arrays are not
// so, where an element is of another kind than a Nil, Bool, Number, Real, String or Array, or where
// Arrays nest deeper than a few levels.
bool moveIntoArray(CArray& target, CArray& source);

}  // namespace movalt::tree
