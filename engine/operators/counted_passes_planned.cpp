/*
 * Compiles the planned passes that write nothing, and starts the planned kinds whose end is kept.
 * The end is read once into last, then countToEnd compares the counter with that number. It calls
 * readEnd again only where a pass or step may have changed the end.
 */
#include "engine/operators/counted_passes.h"

template bool XWhile::countToEnd<false, XWhile::Passes::Planned>(movalt::values::ValueRef<CType>&, int32_t,
                                                                 const movalt::operators::NumericForm*,
                                                                 movalt::tree::Frame);
template bool XWhile::countToEnd<true, XWhile::Passes::Planned>(movalt::values::ValueRef<CType>&, int32_t,
                                                                const movalt::operators::NumericForm*,
                                                                movalt::tree::Frame);
template bool XWhile::countToEnd<false, XWhile::Passes::Planned, true>(movalt::values::ValueRef<CType>&, int32_t,
                                                                 const movalt::operators::NumericForm*,
                                                                 movalt::tree::Frame);

// An end without a value or with a real one gives false and leaves last as it was.
bool XWhile::readEnd(const movalt::operators::NumericForm& endForm, movalt::tree::Frame endFrame, int32_t& last)
{
    XAr2::Numeric end;
    if (!endForm.evaluate(endFrame, end) || end.real) return false;
    last = end.number;
    return true;
}

bool XWhile::countToKeptEnd(Passes passes, movalt::values::ValueRef<CType>& counterSlot,
                            const movalt::operators::NumericForm& endForm, movalt::tree::Frame endFrame)
{
    int32_t last;
    // With n at 10, an end of n - 1 makes last 9: pass 9 runs, and 10 ends the loop.
    if (!readEnd(endForm, endFrame, last)) return false;
    switch (passes) {
    case Passes::Planned: return countToEnd<false, Passes::Planned, true>(counterSlot, last, &endForm, endFrame);
    case Passes::Assigned: return countToEnd<false, Passes::Assigned, true>(counterSlot, last, &endForm, endFrame);
    case Passes::Written: return countToEnd<false, Passes::Written, true>(counterSlot, last, &endForm, endFrame);
    case Passes::Straight: return countToEnd<false, Passes::Straight, true>(counterSlot, last, &endForm, endFrame);
    case Passes::Filled: return countToEnd<false, Passes::Filled, true>(counterSlot, last, &endForm, endFrame);
    // No pass has run here and the counter is unchanged, as when the first read fails.
    default: return false;
    }
}
