/*
 * Loads a module through the extension manager for the life of one object and answers questions
 * about it, partly from the manager and partly from the module's own export table. The slot
 * obtained in the constructor is what the queries and the destructor work with.
 */
#include "extensions/testing/loaded_module.h"

#include <dlfcn.h>

#include <utility>

#include "engine/extensions/extension_interface.h"
#include "engine/extensions/extension_manager.h"
#include "engine/testing/test_host.h"

namespace movalt::extensions::testing {

LoadedModule::LoadedModule(std::string path) : path_(std::move(path))
{
    // Collects the boxes shown during loading; it ends with the constructor, so their texts are
    // copied out.
    engine::testing::TestHost host;
    slot_ = _LoadExtLibrary(path_.c_str());
    for (const auto& box : host.ui.boxes) loadBoxes_.push_back(box.text);
}

LoadedModule::~LoadedModule()
{
    if (slot_ >= 0) _CloseExtLibrary(slot_);
}

std::string LoadedModule::displayName() const
{
    return _GetLibraryName(slot_);
}

std::string LoadedModule::helpFile() const
{
    return _GetHelpFile(slot_);
}

std::vector<ExportedEntry> LoadedModule::exportedEntries() const
{
    std::vector<ExportedEntry> entries;
    // The handle of the module the manager holds: no second copy is loaded.
    void* module = dlopen(path_.c_str(), RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD gives null when the module is not loaded, and the list stays empty.
    if (!module) return entries;
    const auto getExportFunctions =
        reinterpret_cast<GetExportFunctionsEntry>(dlsym(module, "_GetExportFunctions"));
    int32_t count = 0;
    const ExtFunctionEntry* table = getExportFunctions ? getExportFunctions(&count) : nullptr;
    for (int32_t i = 0; table && i < count; ++i)
        entries.push_back({table[i].name, table[i].usage, table[i].callback, table[i].argumentCount, table[i].procedure});
    // Gives back only the reference that dlopen added; the manager's own keeps the module loaded.
    dlclose(module);
    return entries;
}

}  // namespace movalt::extensions::testing
