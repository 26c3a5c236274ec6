// The skeleton-file module's table and its answers to the skeleton.
#include "extensions/belvane/belvane_functions.h"
#include "extensions/belvane/vsk_readers.h"
#include "extensions/skeleton/extension_skeleton.h"

const int32_t kModuleCapacity = 10;

void ModuleInitLibrary()
{
    using namespace movalt::belvane;
    // Readers of an earlier initialisation would otherwise be lost with their handles.
    closeAllReaders();
    AddExtFunction("vskOpen", " var id := vskOpen(filename);", vskOpen, 1, 0);
    AddExtFunction("vskClose", " var ok := vskClose(id);", vskClose, 1, 0);
    AddExtFunction("vskGetMarkerNames", " var List := vskGetMarkerNames(id);", vskGetMarkerNames, 1, 0);
    AddExtFunction("vskGetParameterValue", " var value := vskGetParameterValue(id, ParamName);", vskGetParameterValue,
                   2, 0);
}

void ModuleCloseLibrary()
{
    movalt::belvane::closeAllReaders();
}

const char* ModuleDisplayName()
{
    return "Vicon Skeleton File extension";
}

const char* ModuleHelpFile()
{
    return "belvane.html";
}
