#include "engine/operators/counted_passes.h"

// The plain passes up to an end that they keep (see XWhile::endKept_), in a file of their own:
// the plain passes' file keeps its size.
template bool XWhile::countToEnd<true, XWhile::Passes::Plain, true>(movalt::values::ValueRef<CType>&, int32_t,
                                                                     const movalt::operators::NumericForm*,
                                                                     movalt::tree::Frame);
