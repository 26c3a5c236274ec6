// The entry points that the engine finds by name in every module. Only these leave the module: the
// module is built with hidden visibility and loaded with local symbol scope, so that modules never
// bind to one another's symbols. Calls inside the module go to the module's own functions, never
// through these names (the engine exports functions of the same names with other signatures).
#include "engine/extensions/extension_interface.h"
#include "extensions/skeleton/export_table.h"
#include "extensions/skeleton/extension_skeleton.h"
#include "extensions/skeleton/host_state.h"
#include "platform/text.h"

namespace skeleton = movalt::extensions::skeleton;

namespace {

void initialiseLibrary()
{
    skeleton::clearExportTable();
    ModuleInitLibrary();
}

}  // namespace

#define MOVALT_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

MOVALT_MODULE_EXPORT ExtFunctionEntry* _GetExportFunctions(int32_t* count)
{
    if (skeleton::exportCount() == 0) initialiseLibrary();
    if (count) *count = skeleton::exportCount();
    return skeleton::exportTable();
}

MOVALT_MODULE_EXPORT void _InitLibrary()
{
    initialiseLibrary();
}

MOVALT_MODULE_EXPORT void _CloseLibrary()
{
    ModuleCloseLibrary();
}

MOVALT_MODULE_EXPORT void _GetName(char* buffer)
{
    if (!buffer) return;
    const char* name = ModuleDisplayName();
    movalt::platform::copyBounded(buffer, movalt::extensions::moduleNameSize, name ? name : "");
}

MOVALT_MODULE_EXPORT const char* _GetHelpFile()
{
    const char* helpFile = ModuleHelpFile();
    return helpFile ? helpFile : "";
}

MOVALT_MODULE_EXPORT void _SetExtParser(CalcPlus* parser)
{
    skeleton::keepParser(parser);
}

MOVALT_MODULE_EXPORT void _SetParentWindow(void* window)
{
    skeleton::keepParentWindow(window);
}

MOVALT_MODULE_EXPORT void _SetSourcePath(const char* folder)
{
    skeleton::keepSourceFolder(folder);
}
