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

// A module loaded after the host handed its main window and the script's folder to the modules
// (by a running script's #use) gets them too; unloading every module forgets them.
void handOnHostState(const TDll& module);
void forgetHostState();

}  // namespace movalt::extensions
