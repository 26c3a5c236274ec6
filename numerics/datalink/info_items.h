#pragma once

#include <memory>
#include <string>
#include <vector>

#include "numerics/datalink/data_items.h"

namespace movalt::datalink {

// The items that the entries of an info reply describe, chained through their next links in the
// order of the entries. The data reply holds one value per entry, so an item's offset is the
// index of its first entry and the entries after it are its other components, whatever their
// tags say. Entries of no known kind take their value and make no item; an item whose
// components are missing from the end of the list is left out.
std::vector<std::unique_ptr<T3DData>> makeInfoItems(const std::vector<std::string>& entries);

// Decodes every item of the chain from first on from the n values of a data reply, each at its
// own offset, so that values of entries without an item are passed over.
void decodeItems(T3DData* first, const double* values, int n);

}  // namespace movalt::datalink
