#pragma once

#include <cstdint>

#include "engine/extensions/extension_interface.h"

// The module's export table: kModuleCapacity records, alive as long as the module, and the number
// in use.
namespace movalt::extensions::skeleton {

ExtFunctionEntry* exportTable();
int32_t exportCount();
// Empties the table (its records stay where they are).
void clearExportTable();

}  // namespace movalt::extensions::skeleton
