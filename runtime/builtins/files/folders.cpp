// The names of folders and of the current trial, the current folder, folder listings and the test
// for a file.
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/choosers/choosers.h"
#include "engine/data_file/data_file_api.h"
#include "platform/file_exists.h"
#include "engine/sources/source_folders.h"
#include "platform/folders.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/files.h"
#include "runtime/builtins/files/arguments.h"

namespace movalt::runtime::builtins {

using namespace files;

int GetDataFileName(XUserFunction* node)
{
    std::vector<char> name(movalt::data_file::fileNameBufferSize, '\0');
    ::_GetDataFileName(name.data());
    giveText(node, name.data());
    return 0;
}

int GetCurrentDirectory(XUserFunction* node)
{
    std::error_code error;
    giveText(node, std::filesystem::current_path(error).string());
    return 0;
}

int GetProgDirectory(XUserFunction* node)
{
    giveText(node, withFinalSeparator(_GetPrgmPath()));
    return 0;
}

int GetSourceDirectory(XUserFunction* node)
{
    giveText(node, withFinalSeparator(_GetSourcePath()));
    return 0;
}

// Linux has no system folder of settings files that scripts may write; the user's configuration
// folder, where the profile and the registry live, takes its place.
int GetWindowsDirectory(XUserFunction* node)
{
    giveText(node, withFinalSeparator(platform::configFolder().string()));
    return 0;
}

int GetTempDirectory(XUserFunction* node)
{
    giveText(node, withFinalSeparator(platform::temporaryFolder().string()));
    return 0;
}

int SetCurrentDirectory(XUserFunction* node)
{
    if (!registeredWith(node, 1)) return 1;
    if (!textArgument(node, 0)) return wrongArgument(node);
    [[maybe_unused]] const int ignored = chdir(pathArgument(node, 0).c_str());
    giveNil(node);
    return 0;
}

int GetDirectoryList(XUserFunction* node)
{
    if (!registeredWith(node, 2)) return 1;
    if (!textArgument(node, 0) || !textArgument(node, 1)) return wrongArgument(node);
    ::GetDirList(giveEmptyArray(node), pathArgument(node, 0).c_str(), textArgument(node, 1));
    return 0;
}

int FileExists(XUserFunction* node)
{
    if (!registeredWith(node, 1)) return 1;
    if (!textArgument(node, 0)) return wrongArgument(node);
    giveBool(node, platform::FileExists(pathArgument(node, 0)));
    return 0;
}

}  // namespace movalt::runtime::builtins
