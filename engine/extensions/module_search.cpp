/*
 * Turns a module name into the path of the first candidate file that exists, in an order that
 * depends on whether the name contains a '/'.
 */
#include "engine/extensions/module_search.h"

#include <filesystem>
#include <system_error>

#include "engine/sources/source_folders.h"
#include "platform/file_exists.h"

namespace movalt::extensions {

std::optional<std::string> findModuleFile(const std::string& name)
{
    std::string programFolder = _GetPrgmPath();
    if (programFolder.empty()) {
        std::error_code error;
        programFolder = std::filesystem::current_path(error).string();
    }
    // The candidates are joined by plain concatenation: without the separator, "/opt/p" and "x.so"
    // would give "/opt/px.so".
    if (programFolder.empty() || programFolder.back() != '/') programFolder += '/';
    const bool withFolder = name.find('/') != std::string::npos;
    const std::string candidates[] = {
        withFolder ? name : programFolder + name,
        withFolder ? programFolder + name : programFolder + "extension/" + name,
        withFolder ? programFolder + "extension/" + name : name,
    };
    for (const std::string& candidate : candidates)
        if (platform::FileExists(candidate)) return candidate;
    return std::nullopt;
}

}  // namespace movalt::extensions
