#include "engine/sources/workspace_folder.h"

#include <filesystem>

#include "engine/sources/source_folders.h"
#include "platform/text.h"

namespace fs = std::filesystem;

void _ClearWorkspace()
{
    const std::string folder = _GetWorkspacePath();
    // An empty folder would mean the current directory: no workspace is set, nothing is deleted.
    if (folder.empty()) return;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const auto type = entry.symlink_status(error).type();
        if (type != fs::file_type::regular && type != fs::file_type::symlink) continue;
        if (movalt::platform::equalsNoCase(entry.path().extension().string(), ".wsd")) fs::remove(entry.path(), error);
    }
}
