/*
 * Callbacks check their registered count first, then fetch arguments by class; each failed check
 * reports an error naming the function, and the reporters' 1 can be returned directly as the
 * callback's result.
 */
#include "runtime/builtins/type_array_string/builtin_arguments.h"

#include "engine/messages.h"
#include "engine/run_time_errors.h"

namespace movalt::runtime::builtins {

namespace {
// The entry of the engine's message table that says memory ran out.
constexpr int outOfMemoryMessage = 40;
}  // namespace

bool registeredWith(XUserFunction* node, int32_t needed)
{
    if (node->ArgCount() >= needed) return true;
    _RunTimeErrorFunction("Wrong number of argument", node->GetName());
    return false;
}

int wrongArgument(XUserFunction* node)
{
    _RunTimeErrorFunction("Wrong type or number of argument", node->GetName());
    return 1;
}

CType* argumentOf(const XUserFunction* node, int32_t i, int32_t code)
{
    CType* argument = node->Arg(i);
    // The null test must come first, since TypeCode is read through the pointer; code 0 is still
    // compared.
    if (!argument || (code >= 0 && argument->TypeCode() != code)) return nullptr;
    return argument;
}

int outOfMemory(XUserFunction* node)
{
    _RunTimeErrorFunction(_get_string(outOfMemoryMessage), node->GetName());
    return 1;
}

}  // namespace movalt::runtime::builtins
