// A module written without the skeleton that exports all eight entry points and records each call
// the engine makes (probe_calls), to show the order of the calls.
#include <cstring>
#include <string>

#include "engine/extensions/extension_interface.h"

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The record grows for as long as the module stays loaded; nothing here clears it, so repeated
// calls show up as repeated entries.
std::string calls;
ExtFunctionEntry table[1];
// Stays 0 until _InitLibrary has run, so a table requested before that counts no entries.
int32_t tableCount = 0;

int ping(XUserFunction*)
{
    return 0;
}

}  // namespace

PROBE_EXPORT const char* probe_calls()
{
    return calls.c_str();
}

PROBE_EXPORT ExtFunctionEntry* _GetExportFunctions(int32_t* count)
{
    calls += "GetExportFunctions;";
    *count = tableCount;
    return table;
}

PROBE_EXPORT void _InitLibrary()
{
    calls += "InitLibrary;";
    // Clearing first leaves argumentCount and procedure at 0, and running the function again gives
    // the same single entry.
    std::memset(table, 0, sizeof table);
    std::strcpy(table[0].name, "OrderPing");
    std::strcpy(table[0].usage, "OrderPing(): true");
    table[0].callback = ping;
    tableCount = 1;
}

PROBE_EXPORT void _CloseLibrary()
{
    calls += "CloseLibrary;";
}

PROBE_EXPORT void _GetName(char* buffer)
{
    // The buffer is recorded before it is overwritten, so the record shows what the caller passed
    // in. It must hold a terminated string.
    calls += "GetName(" + std::string(buffer) + ");";
    std::strcpy(buffer, "Order probe");
}

PROBE_EXPORT const char* _GetHelpFile()
{
    calls += "GetHelpFile;";
    return "order.html";
}

PROBE_EXPORT void _SetExtParser(void* parser)
{
    calls += parser ? "SetExtParser(parser);" : "SetExtParser(null);";
}

PROBE_EXPORT void _SetParentWindow(void* window)
{
    // The handle is recorded as a decimal number: a window of 77 gives SetParentWindow(77);.
    calls += "SetParentWindow(" + std::to_string(reinterpret_cast<uintptr_t>(window)) + ");";
}

PROBE_EXPORT void _SetSourcePath(const char* folder)
{
    calls += "SetSourcePath(" + std::string(folder) + ");";
}
