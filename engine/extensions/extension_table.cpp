/*
 * Holds the table of loaded modules and decides when each is loaded and destroyed. Both ways of
 * loading end in loadModule, which returns the slot of a file already loaded or else builds a
 * TDll, hands it the remembered window and folder, and stores it. A slot owns its module, so
 * resetting the pointer runs the destructor that closes and unloads it. The keep flag tells which
 * modules _ResetExtension and _CloseExtLibrary spare.
 */
#include <sys/stat.h>

#include "engine/extensions/extension_manager.h"
#include "engine/extensions/extension_table.h"
#include "engine/extensions/module_search.h"
#include "engine/sources/source_folders.h"
#include "platform/file_exists.h"

namespace movalt::extensions {

std::array<ModuleSlot, slotCount>& moduleSlots()
{
    static std::array<ModuleSlot, slotCount> slots;
    return slots;
}

TDll* moduleAt(int slot)
{
    if (slot < 0 || slot >= slotCount) return nullptr;
    return moduleSlots()[static_cast<size_t>(slot)].module.get();
}

namespace {

int freeSlot()
{
    auto& slots = moduleSlots();
    for (int i = 0; i < slotCount; ++i)
        if (!slots[static_cast<size_t>(i)].module) return i;
    return -1;
}

// The slot of the module loaded from that file, through any path, or -1.
int slotOfFile(const struct stat& file)
{
    auto& slots = moduleSlots();
    for (int i = 0; i < slotCount; ++i) {
        const TDll* module = slots[static_cast<size_t>(i)].module.get();
        if (module && module->isFile(file.st_dev, file.st_ino)) return i;
    }
    return -1;
}

int loadModule(const std::string& path, bool keep)
{
    struct stat file;
    if (!platform::FileExists(path) || stat(path.c_str(), &file) != 0) return -1;
    if (const int loaded = slotOfFile(file); loaded >= 0) return loaded;
    // A full table loads nothing, so that no module is initialised without a place in it.
    if (freeSlot() < 0) return -1;
    auto module = std::make_unique<TDll>(path);
    if (!module->IsValid()) return -1;
    handOnHostState(*module);
    // Looked up again because building the module ran its initialisation code, which could itself
    // load modules and take the slot seen free above. If none is left, the new module is destroyed
    // on return.
    const int slot = freeSlot();
    if (slot < 0) return -1;
    moduleSlots()[static_cast<size_t>(slot)] = {std::move(module), keep};
    return slot;
}

}  // namespace
}  // namespace movalt::extensions

using namespace movalt::extensions;

void _InitExtension()
{
    // release() drops the pointer without running the destructor, so on a table in use the modules
    // would stay loaded with no slot leading to them.
    for (ModuleSlot& slot : moduleSlots()) {
        (void)slot.module.release();
        slot.keep = false;
    }
}

void _ResetExtension()
{
    for (ModuleSlot& slot : moduleSlots())
        if (slot.module && !slot.keep) slot.module.reset();
}

void _CloseExtension(bool unload)
{
    for (ModuleSlot& slot : moduleSlots()) {
        if (!slot.module) continue;
        slot.module->closeLibrary();
        if (unload) {
            slot.module.reset();
            slot.keep = false;
        }
    }
    // Without unload the modules stay in their slots, and one loaded later still needs the window
    // and folder.
    if (unload) forgetHostState();
}

int _LoadExtLibrary(const char* path)
{
    if (!path) return -1;
    return loadModule(movalt::sources::nativeSeparators(path), false);
}

int _InstallExtLibrary(const char* name)
{
    if (!name) return -1;
    const std::optional<std::string> file = findModuleFile(movalt::sources::nativeSeparators(name));
    return file ? loadModule(*file, true) : -1;
}

bool _CloseExtLibrary(int slot)
{
    if (!moduleAt(slot)) return false;
    ModuleSlot& entry = moduleSlots()[static_cast<size_t>(slot)];
    if (entry.keep) return false;
    entry.module.reset();
    return true;
}
