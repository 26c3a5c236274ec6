#include "engine/sources/source_folders.h"

#include <algorithm>

#include "platform/text.h"

namespace movalt::sources {

std::string nativeSeparators(std::string_view path)
{
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

}  // namespace movalt::sources

namespace {

constexpr size_t folderSize = 260;

std::string programFolder;
std::string sourceFolder;
std::string includeFolder;
std::string workspaceFolder;

void setFolder(std::string& folder, const char* text)
{
    folder = movalt::sources::nativeSeparators(movalt::platform::boundedText(text ? text : "", folderSize));
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
}

}  // namespace

void _SetPrgmPath(const char* folder)
{
    setFolder(programFolder, folder);
}

void _SetIncludePath(const char* folder)
{
    setFolder(includeFolder, folder);
}

void _SetWorkspacePath(const char* folder)
{
    setFolder(workspaceFolder, folder);
}

void _SetSourcePath(const char* filePath)
{
    const std::string path = movalt::sources::nativeSeparators(filePath ? filePath : "");
    const size_t slash = path.rfind('/');
    sourceFolder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    sourceFolder = std::string(movalt::platform::boundedText(sourceFolder, folderSize));
}

const char* _GetPrgmPath()
{
    return programFolder.c_str();
}

const char* _GetSourcePath()
{
    return sourceFolder.c_str();
}

const char* _GetIncludePath()
{
    return includeFolder.c_str();
}

const char* _GetWorkspacePath()
{
    return workspaceFolder.c_str();
}
