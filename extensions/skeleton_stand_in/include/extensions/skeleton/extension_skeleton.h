#pragma once

// Test-only stand-in for the extension skeleton's interface, used while the skeleton is built
// elsewhere: the same names, so that the modules compile against either. Its AddExtFunction
// registers the entry with the engine at once (as the extension manager would after
// _InitLibrary) and records it for tests of the module's table.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/functions/native_function.h"

void AddExtFunction(const char* name, const char* usage, XUserFunction::Callback callback,
                    int32_t argumentCount, int32_t procedure);
void AddExtProcedure(const char* name, const char* usage, XUserFunction::Callback callback,
                     int32_t argumentCount);

// What each module defines.
void ModuleInitLibrary();
void ModuleCloseLibrary();
const char* ModuleDisplayName();
const char* ModuleHelpFile();
extern const int32_t kModuleCapacity;

namespace movalt::extensions::testing {

struct AddedEntry {
    std::string name;
    std::string usage;
    XUserFunction::Callback callback;
    int32_t argumentCount;
    int32_t procedure;
};

// The entries added since the last clearAddedEntries, in order.
const std::vector<AddedEntry>& addedEntries();
void clearAddedEntries();

}  // namespace movalt::extensions::testing
