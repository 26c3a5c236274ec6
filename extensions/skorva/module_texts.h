#pragma once

#include <cstdint>

namespace movalt::skorva {

// The module's own texts, French for the French user languages and English otherwise, chosen at
// each lookup.
enum class ModuleText : int32_t { SelectFolder = 0, Previous = 1, Next = 2, Finish = 3, Cancel = 4 };
const char* moduleText(ModuleText text);

}  // namespace movalt::skorva
