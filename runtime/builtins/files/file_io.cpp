// Opening, writing, positioning and closing the files of the engine's file table.
#include "engine/file_table/file_table.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/files.h"
#include "runtime/builtins/files/arguments.h"

namespace movalt::runtime::builtins {

using namespace files;

namespace {

// The handle of a built-in that takes only a handle; false after the argument error.
bool handleOf(XUserFunction* node, int32_t& handle)
{
    // A wrong registration and a wrong argument type both end in false, so the callers return 1
    // without raising an error themselves.
    if (!registeredWith(node, 1)) return false;
    if (numberArgument(node, 0, handle)) return true;
    wrongArgument(node);
    return false;
}

}  // namespace

int fOpen(XUserFunction* node)
{
    if (!registeredWith(node, 2)) return 1;
    // Both arguments must be Strings, since the mode pointer is handed to MyOpen without a further
    // null test.
    if (!textArgument(node, 0) || !textArgument(node, 1)) return wrongArgument(node);
    // Only the path has its separators converted; the mode text goes through unchanged. The path's
    // temporary string lives until MyOpen has returned.
    giveNumber(node, MyOpen(pathArgument(node, 0).c_str(), textArgument(node, 1)));
    return 0;
}

int fClose(XUserFunction* node)
{
    int32_t handle = 0;
    if (!handleOf(node, handle)) return 1;
    MyClose(handle);
    // Closing gives the script Nil, so the result says nothing about whether the handle was open.
    giveNil(node);
    return 0;
}

int fWrite(XUserFunction* node)
{
    if (!registeredWith(node, 3)) return 1;
    int32_t handle = 0;
    const CType* value = argumentOf(node, 1);
    const char* format = textArgument(node, 2);
    // The three arguments are fetched above but used only after this test. The value to write may
    // be of any type, while the handle must be a Number and the format a String.
    if (!numberArgument(node, 0, handle) || !value || !format) return wrongArgument(node);
    std::FILE* file = GetFilePtr(handle);
    // A handle for which the table has no file is no error: nothing is written and the script gets
    // 0.
    int written = 0;
    // The format's first character decides. An empty format calls the value's own Write, and any
    // other text calls Writeb with that format.
    if (file) written = *format ? value->Writeb(file, format) : value->Write(file);
    giveNumber(node, written);
    return 0;
}

int Eof(XUserFunction* node)
{
    int32_t handle = 0;
    if (!handleOf(node, handle)) return 1;
    giveBool(node, MyEof(handle));
    return 0;
}

int fTell(XUserFunction* node)
{
    int32_t handle = 0;
    if (!handleOf(node, handle)) return 1;
    giveNumber(node, MyFilePos(handle));
    return 0;
}

int fSize(XUserFunction* node)
{
    int32_t handle = 0;
    if (!handleOf(node, handle)) return 1;
    giveNumber(node, MyFileSize(handle));
    return 0;
}

int fSeek(XUserFunction* node)
{
    if (!registeredWith(node, 3)) return 1;
    int32_t handle = 0;
    int32_t offset = 0;
    const char* origin = textArgument(node, 2);
    // The origin is given as text, not as a number, and is passed to MySeek as it stands. The
    // short-circuit order does no harm, as handle and offset are used only when all three tests
    // pass.
    if (!numberArgument(node, 0, handle) || !numberArgument(node, 1, offset) || !origin)
        return wrongArgument(node);
    giveNumber(node, MySeek(handle, offset, origin));
    return 0;
}

}  // namespace movalt::runtime::builtins
