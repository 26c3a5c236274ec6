/*
 * Instantiates the Written passes here for three testers, which the header's extern template
 * declarations leave for other files to find when linking.
 */
#include "engine/operators/tested_passes.h"

template bool XWhile::testToEnd<XWhile::Passes::Written, movalt::operators::ConstantComparison>(
    const movalt::operators::ConstantComparison&);
template bool XWhile::testToEnd<XWhile::Passes::Written, movalt::operators::ConditionPair>(
    const movalt::operators::ConditionPair&);
template bool XWhile::testToEnd<XWhile::Passes::Written, movalt::operators::ConditionTest>(
    const movalt::operators::ConditionTest&);
