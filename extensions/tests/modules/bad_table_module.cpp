// A module with only the required entry points and a table that breaks the record's rules: a name
// that fills its field without an end, an entry without callback, one with an absurd number of
// arguments, and a usage text without an end beside a good entry.
#include <cstring>

#include "engine/extensions/extension_interface.h"

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

ExtFunctionEntry table[4];

int good(XUserFunction*)
{
    return 0;
}

}  // namespace

PROBE_EXPORT ExtFunctionEntry* _GetExportFunctions(int32_t* count)
{
    *count = 4;
    return table;
}

PROBE_EXPORT void _InitLibrary()
{
    std::memset(table, 'x', sizeof table);
    table[0].callback = good;
    table[0].argumentCount = 0;
    table[0].procedure = 0;
    std::strcpy(table[1].name, "BadTableNoCallback");
    table[1].callback = nullptr;
    std::strcpy(table[2].name, "BadTableManyArguments");
    table[2].callback = good;
    table[2].argumentCount = 0x7FFFFFFF;
    std::strcpy(table[3].name, "BadTableGood");
    table[3].callback = good;
    table[3].argumentCount = 1;
    table[3].procedure = 0;
}

PROBE_EXPORT void _CloseLibrary() {}
