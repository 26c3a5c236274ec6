#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/functions/native_function.h"

namespace movalt::extensions::testing {

// One record of a module's export table, as the module hands it to the engine.
struct ExportedEntry {
    std::string name;
    std::string usage;
    XUserFunction::Callback callback;
    int32_t argumentCount;
    int32_t procedure;
};

// A built module (.so) loaded through the engine's extension manager, as a host loads it, for the
// life of the object: meanwhile its functions are built-ins of every script run. The module is
// never linked into the test program, whose engine exports functions of the entry points' names.
class LoadedModule {
public:
    explicit LoadedModule(std::string path);
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    // The module's slot in the manager, -1 when it could not be loaded.
    int slot() const { return slot_; }
    // The message boxes shown while loading (none for a sound module).
    const std::vector<std::string>& loadBoxes() const { return loadBoxes_; }

    std::string displayName() const;
    std::string helpFile() const;
    // The module's export table in its order, read through its _GetExportFunctions.
    std::vector<ExportedEntry> exportedEntries() const;

private:
    std::string path_;
    int slot_ = -1;
    std::vector<std::string> loadBoxes_;
};

}  // namespace movalt::extensions::testing
