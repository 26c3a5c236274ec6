#include "engine/operators/counted_passes.h"

template bool XWhile::countToEnd<false, XWhile::Passes::Straight>(movalt::values::ValueRef<CType>&, int32_t,
                                                                  const movalt::operators::NumericForm*,
                                                                  movalt::tree::Frame);
template bool XWhile::countToEnd<true, XWhile::Passes::Straight>(movalt::values::ValueRef<CType>&, int32_t,
                                                                 const movalt::operators::NumericForm*,
                                                                 movalt::tree::Frame);
template bool XWhile::countToEnd<false, XWhile::Passes::Straight, true>(movalt::values::ValueRef<CType>&, int32_t,
                                                                 const movalt::operators::NumericForm*,
                                                                 movalt::tree::Frame);
