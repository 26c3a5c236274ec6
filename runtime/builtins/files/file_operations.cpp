// Deleting, copying and moving files.
#include "engine/file_table/file_table.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/files.h"
#include "runtime/builtins/files/arguments.h"

namespace movalt::runtime::builtins {

using namespace files;

namespace {

// Carries out both two-path built-ins; the operation passed in is the only difference, and its
// answer becomes the Bool result.
int fromTo(XUserFunction* node, bool (*operation)(const char*, const char*))
{
    if (!registeredWith(node, 2)) return 1;
    // Tested before the paths are built, because pathArgument gives an empty path for a value that
    // is no String.
    if (!textArgument(node, 0) || !textArgument(node, 1)) return wrongArgument(node);
    // Both temporary path strings live until the operation returns, so neither pointer outlasts
    // its text.
    giveBool(node, operation(pathArgument(node, 0).c_str(), pathArgument(node, 1).c_str()));
    return 0;
}

}  // namespace

int fDelete(XUserFunction* node)
{
    if (!registeredWith(node, 1)) return 1;
    if (!textArgument(node, 0)) return wrongArgument(node);
    giveBool(node, MyDeleteFile(pathArgument(node, 0).c_str()));
    return 0;
}

int fCopy(XUserFunction* node)
{
    return fromTo(node, MyCopyFile);
}

int fMove(XUserFunction* node)
{
    return fromTo(node, MyMoveFile);
}

}  // namespace movalt::runtime::builtins
