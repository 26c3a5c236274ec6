// A module made with the skeleton that adds what its table cannot hold: a name of 80 characters, a
// usage text of 300, and more entries than its capacity.
#include <string>

#include "extensions/skeleton/extension_skeleton.h"

const int32_t kModuleCapacity = 3;

namespace {

int nothing(XUserFunction*)
{
    return 0;
}

}  // namespace

void ModuleInitLibrary()
{
    AddExtFunction(std::string(80, 'N').c_str(), "", nothing, 0, 0);
    AddExtFunction("OversizedUsage", std::string(300, 'u').c_str(), nothing, 0, 0);
    AddExtFunction("OversizedSecond", "", nothing, 0, 0);
    AddExtProcedure("OversizedThird", "", nothing, 0);
    AddExtFunction("OversizedFourth", "", nothing, 0, 0);
}

void ModuleCloseLibrary() {}

const char* ModuleDisplayName()
{
    return nullptr;
}

const char* ModuleHelpFile()
{
    return nullptr;
}
