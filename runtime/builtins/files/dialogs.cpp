// The choosers: one file to open or to write, several files, a folder.
#include <string>

#include "engine/choosers/choosers.h"
#include "engine/values/cbool.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/files.h"
#include "runtime/builtins/files/arguments.h"

namespace movalt::runtime::builtins {

using namespace files;

namespace {

// The filter of a chooser: the argument's text when it is a String, else the chooser's own.
int chooseFile(XUserFunction* node, bool (*chooser)(std::string&, const char*))
{
    if (!registeredWith(node, 1)) return 1;
    // The argument must be present but may be of any type; one that is no String reaches the
    // chooser as a null filter.
    if (!argumentOf(node, 0)) return wrongArgument(node);
    std::string file;
    // The chooser's answer is not looked at. The name starts out empty, so if the chooser writes
    // nothing into it the script receives an empty text.
    chooser(file, textArgument(node, 0));
    giveText(node, file);
    return 0;
}

}  // namespace

int GetFileName(XUserFunction* node)
{
    // The leading :: is needed, because a built-in of the same name in this namespace would
    // otherwise be found first.
    return chooseFile(node, ::GetDataFileName);
}

int GetNewFileName(XUserFunction* node)
{
    return chooseFile(node, ::GetSaveFileNameA);
}

int GetDirectory(XUserFunction* node)
{
    if (!registeredWith(node, 1)) return 1;
    // Presence is all that is asked here too: an argument of another type is passed on as a null
    // text.
    if (!argumentOf(node, 0)) return wrongArgument(node);
    std::string folder;
    ::GetSelectedDirectory(folder, textArgument(node, 0));
    giveText(node, folder);
    return 0;
}

int GetFileList(XUserFunction* node)
{
    if (!registeredWith(node, 1)) return 1;
    if (!argumentOf(node, 0)) return wrongArgument(node);
    ::GetFileList(giveEmptyArray(node), textArgument(node, 0));
    return 0;
}

int SelectFileList(XUserFunction* node)
{
    if (!registeredWith(node, 2)) return 1;
    // Both arguments must be present, yet neither type is enforced; the lines below give a wrong
    // type a meaning of its own.
    if (!argumentOf(node, 0) || !argumentOf(node, 1)) return wrongArgument(node);
    const char* start = textArgument(node, 0);
    // Stays null unless the second argument is a Bool. The option is on only when the first
    // argument is a String and this Bool is nonzero, so passing the Number 1 leaves it off.
    const auto* flag = static_cast<const CBool*>(argumentOf(node, 1, CType::BoolCode));
    ::GetFileList2(giveEmptyArray(node), start, start && flag && flag->value() != 0);
    return 0;
}

}  // namespace movalt::runtime::builtins
