// The host's main window: its show state, and the commands a script sends it.
#include "engine/host_commands.h"
#include "engine/host_link.h"
#include "engine/values/carray.h"
#include "engine/values/clong.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/program_system.h"

namespace movalt::runtime::builtins {

namespace {

// The five window built-ins below run through here and differ only in the number they pass on. No
// argument of the call is read, and 0 is returned without a look at how SetWindowState fared.
int showMainWindow(XUserFunction* node, int showCommand)
{
    giveNil(node);
    SetWindowState(showCommand);
    return 0;
}

}  // namespace

int MinimizeWindow(XUserFunction* node) { return showMainWindow(node, 6); }
int MaximizeWindow(XUserFunction* node) { return showMainWindow(node, 3); }
int RestoreWindow(XUserFunction* node) { return showMainWindow(node, 9); }
int HideWindow(XUserFunction* node) { return showMainWindow(node, 0); }
int ShowWindow(XUserFunction* node) { return showMainWindow(node, 5); }

int SendCommand(XUserFunction* node)
{
    const auto* id = static_cast<const CLong*>(argumentOfType(node, 0, CType::NumberCode));
    const auto* payload = static_cast<const CArray*>(argumentOfType(node, 1, CType::ArrayCode));
    const auto* value = static_cast<const CLong*>(argumentOfType(node, 2, CType::NumberCode));
    // All three pointers are tested before anything is done, since the call below dereferences
    // each of them: one argument missing or of another type ends in wrongArgument, and no command
    // goes to the host.
    if (!id || !payload || !value) return wrongArgument(node);
    giveNil(node);
    SendHostCommand(id->value(), *payload, value->value());
    return 0;
}

}  // namespace movalt::runtime::builtins
