#pragma once

#include <functional>
#include <string>

#include "platform/automation/variant.h"

namespace movalt::automation::workbook {

// The position (from 0) that a collection's Item index names: a number counts from 1, a text is
// a name matched without regard to case. Throws DispatchError DISP_E_BADINDEX when none does.
size_t collectionIndex(const Variant& index, size_t count, const std::function<std::string(size_t)>& nameAt,
                       const std::string& what);

}  // namespace movalt::automation::workbook
