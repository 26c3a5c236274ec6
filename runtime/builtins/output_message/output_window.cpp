// The output window: the host opens and closes it on the engine's commands; the pane it registers
// is cleared, copied and saved here.
#include <string>

#include "engine/output_window.h"
#include "engine/values/cbool.h"
#include "engine/values/cstring.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/output_message.h"

namespace movalt::runtime::builtins {

namespace {

// A String names the window; any other value leaves the host's own caption.
int openOutputWindow(XUserFunction* node)
{
    const CType* title = passedArgument(node, 0);
    if (!title) return wrongArgument(node);
    giveNil(node);
    if (title->TypeCode() == CType::StringCode)
        CreateOut(std::string(static_cast<const CString*>(title)->text()).c_str());
    else
        CreateOut(nullptr);
    return 0;
}

}  // namespace

int ClearOutput(XUserFunction* node)
{
    giveNil(node);
    ::ClearOutput();
    return 0;
}

int CloseOutput(XUserFunction* node)
{
    giveNil(node);
    CloseOut();
    return 0;
}

int NewOutput(XUserFunction* node) { return openOutputWindow(node); }
int CreateOutput(XUserFunction* node) { return openOutputWindow(node); }

int CopyOutput(XUserFunction* node)
{
    giveNil(node);
    ::CopyOutput();
    return 0;
}

int SaveOutput(XUserFunction* node)
{
    const auto* name = static_cast<const CString*>(argumentOfType(node, 0, CType::StringCode));
    if (!name) return wrongArgument(node);
    giveNil(node);
    ::SaveOutput(std::string(name->text()).c_str());
    return 0;
}

int OutputExists(XUserFunction* node)
{
    node->ResultAs<CBool>(CType::BoolCode).setValue(GetOutput() ? 1 : 0);
    return 0;
}

}  // namespace movalt::runtime::builtins
