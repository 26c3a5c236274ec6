// A new extension module. Build it from the environment (Make): the result is a shared library
// that scripts load with #use "<its path>" and whose functions they then call like built-ins.
#include "extensions/skeleton/extension_skeleton.h"
#include "extensions/skeleton/module_arguments.h"

// The entries the export table can hold.
const int32_t kModuleCapacity = 32;

namespace {

// Twice(x): the number x doubled. Callbacks return 0, or 1 after reporting an error.
int Twice(XUserFunction* node)
{
    const CLong* value = movalt::extensions::numberArgument(node, 0);
    if (!value)
        return 1;
    node->ResultAs<CLong>(CType::NumberCode).setValue(2 * value->value());
    return 0;
}

}  // namespace

void ModuleInitLibrary()
{
    AddExtFunction("Twice", "Twice(number)", Twice, 1, 0);
}

void ModuleCloseLibrary() {}

const char* ModuleDisplayName()
{
    return "New Extension";
}

const char* ModuleHelpFile()
{
    return "";
}
