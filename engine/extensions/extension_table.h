#pragma once

#include <array>
#include <memory>

#include "engine/extensions/extension_module.h"

// The table of loaded modules that the manager's functions share.
namespace movalt::extensions {

struct ModuleSlot {
    std::unique_ptr<TDll> module;
    // Loaded by name: survives _ResetExtension and refuses _CloseExtLibrary.
    bool keep = false;
};

inline constexpr int slotCount = 1024;

std::array<ModuleSlot, slotCount>& moduleSlots();
// The module of an occupied slot in range, else null.
TDll* moduleAt(int slot);

}  // namespace movalt::extensions
