// Saving a variable to the workspace, clearing the workspace, and calling a script procedure by
// name.
#include "engine/parser/calc_plus.h"
#include "engine/run_time_errors.h"
#include "engine/sources/workspace_folder.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/files.h"
#include "runtime/builtins/files/arguments.h"

namespace movalt::runtime::builtins {

using namespace files;

int CallBack(XUserFunction* node)
{
    if (!registeredWith(node, 1)) return 1;
    const char* name = textArgument(node, 0);
    if (!name) return wrongArgument(node);
    ::CallBack(name);
    giveNil(node);
    return 0;
}

// A value without a name or a host without a workspace folder has no file to go to: the script is
// told in check mode instead of finding its variable unsaved later.
int ToWorkspace(XUserFunction* node)
{
    if (!registeredWith(node, 1)) return 1;
    CType* value = argumentOf(node, 0);
    if (!value) return wrongArgument(node);
    if (value->ToWorkspace(nullptr))
        value->SetFlag(1);
    else
        _ctRunTimeError("ToWorkspace : the value could not be saved to the workspace folder");
    giveNil(node);
    return 0;
}

int ClearWorkspace(XUserFunction* node)
{
    _ClearWorkspace();
    giveNil(node);
    return 0;
}

}  // namespace movalt::runtime::builtins
