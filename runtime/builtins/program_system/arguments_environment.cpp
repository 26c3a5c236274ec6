// ARGV, GETENV and ARGC: what a script learns of how it was started.
#include <cstdlib>

#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/program_system.h"

namespace movalt::runtime::builtins {

int ARGV(XUserFunction* node)
{
    const auto* n = static_cast<const CLong*>(argumentOfType(node, 0, CType::NumberCode));
    if (!n) return wrongArgument(node);
    auto& text = node->ResultAs<CString>(CType::StringCode, "");
    // Outside the arguments the kept text stays as it was.
    if (n->value() >= 0 && n->value() < XUserFunction::Argc && XUserFunction::Argv)
        text.setText(XUserFunction::Argv[n->value()]);
    return 0;
}

int GETENV(XUserFunction* node)
{
    const auto* name = static_cast<const CString*>(argumentOfType(node, 0, CType::StringCode));
    if (!name) return wrongArgument(node);
    const char* value = std::getenv(std::string(name->text()).c_str());
    node->ResultAs<CString>(CType::StringCode, "").setText(value ? value : "");
    return 0;
}

int ARGC(XUserFunction* node)
{
    node->ResultAs<CLong>(CType::NumberCode).setValue(XUserFunction::Argc);
    return 0;
}

}  // namespace movalt::runtime::builtins
