// Loading, listing and unloading extension modules by the number of their slot.
#include <string>

#include "engine/extensions/extension_manager.h"
#include "engine/extensions/use_directive.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/files.h"
#include "runtime/builtins/files/arguments.h"

namespace movalt::runtime::builtins {

using namespace files;

namespace {

// Shared by the two loading built-ins. With byName the path is first turned into a module file
// name by moduleFileName; without it the path is loaded as given. The loader's integer answer
// becomes the Number result.
int loadModule(XUserFunction* node, int (*load)(const char*), bool byName)
{
    if (!registeredWith(node, 1)) return 1;
    // The type is tested with textArgument because pathArgument would turn a wrong type into an
    // empty path and hide the mistake.
    if (!textArgument(node, 0)) return wrongArgument(node);
    const std::string path = pathArgument(node, 0);
    // The string made by moduleFileName is a temporary that lives until the end of this full
    // expression, so its pointer stays valid while load runs. Storing the pointer for a later
    // statement would leave it dangling.
    giveNumber(node, load(byName ? extensions::moduleFileName(path).c_str() : path.c_str()));
    return 0;
}

// The slot argument; false after the argument error.
bool slotOf(XUserFunction* node, int32_t& slot)
{
    // Either failure has been dealt with by the time this returns false, so callers just return 1
    // and must not raise a second error.
    if (!registeredWith(node, 1)) return false;
    if (numberArgument(node, 0, slot)) return true;
    wrongArgument(node);
    return false;
}

}  // namespace

int InstallLibrary(XUserFunction* node)
{
    return loadModule(node, _InstallExtLibrary, true);
}

int LoadLibrary(XUserFunction* node)
{
    return loadModule(node, _LoadExtLibrary, false);
}

int GetLibraryFunctions(XUserFunction* node)
{
    int32_t slot = 0;
    if (!slotOf(node, slot)) return 1;
    // The array is emptied before the engine receives it, so no function from a slot asked about
    // earlier remains in the list.
    _GetFunctionList(slot, giveEmptyArray(node));
    return 0;
}

int GetLibraryName(XUserFunction* node)
{
    int32_t slot = 0;
    if (!slotOf(node, slot)) return 1;
    giveText(node, _GetLibraryName(slot));
    return 0;
}

int GetLibraryDescription(XUserFunction* node)
{
    int32_t slot = 0;
    if (!slotOf(node, slot)) return 1;
    _GetFunctionDescription(slot, giveEmptyArray(node));
    return 0;
}

int CloseLibrary(XUserFunction* node)
{
    int32_t slot = 0;
    if (!slotOf(node, slot)) return 1;
    // The engine's answer for the slot is passed to the script as a Bool.
    giveBool(node, _CloseExtLibrary(slot));
    return 0;
}

}  // namespace movalt::runtime::builtins
