#include "engine/operators/tested_passes.h"

// The passes of a WHILE up to a bound that they keep (see XWhile::keptBound_), in a file of their
// own: the plain passes' file keeps its size.
template bool XWhile::testToEnd<XWhile::Passes::Plain, movalt::operators::KeptBound>(
    const movalt::operators::KeptBound&);
template bool XWhile::testToEnd<XWhile::Passes::Planned, movalt::operators::KeptBound>(
    const movalt::operators::KeptBound&);
template bool XWhile::testToEnd<XWhile::Passes::Written, movalt::operators::KeptBound>(
    const movalt::operators::KeptBound&);
