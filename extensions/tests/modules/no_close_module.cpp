// A module that lacks the required _CloseLibrary: the engine must refuse it after letting it
// introduce itself.
#include <string>

#include "engine/extensions/extension_interface.h"

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::string calls;
ExtFunctionEntry table[1] = {{"NoClosePing", nullptr, 0, 0, ""}};

}  // namespace

PROBE_EXPORT const char* probe_calls()
{
    return calls.c_str();
}

PROBE_EXPORT ExtFunctionEntry* _GetExportFunctions(int32_t* count)
{
    calls += "GetExportFunctions;";
    *count = 1;
    return table;
}

PROBE_EXPORT void _InitLibrary()
{
    calls += "InitLibrary;";
}

PROBE_EXPORT void _GetName(char*)
{
    calls += "GetName;";
}
