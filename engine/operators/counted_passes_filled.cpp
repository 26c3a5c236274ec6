/*
 * Instantiates the counted passes run by a plan's fills, for an end fixed beforehand, one computed
 * at each test and one kept between passes.
 */
#include "engine/operators/counted_passes.h"

template bool XWhile::countToEnd<false, XWhile::Passes::Filled>(movalt::values::ValueRef<CType>&, int32_t,
                                                                const movalt::operators::NumericForm*,
                                                                movalt::tree::Frame);
template bool XWhile::countToEnd<true, XWhile::Passes::Filled>(movalt::values::ValueRef<CType>&, int32_t,
                                                               const movalt::operators::NumericForm*,
                                                               movalt::tree::Frame);
// The kept end is read again through endForm after a pass reported false or a step by node, so
// endForm must not be null.
template bool XWhile::countToEnd<false, XWhile::Passes::Filled, true>(movalt::values::ValueRef<CType>&, int32_t,
                                                                 const movalt::operators::NumericForm*,
                                                                 movalt::tree::Frame);
