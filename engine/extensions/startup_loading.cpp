/*
 * Gathers the matching paths first and installs them afterwards, so the load order comes from the
 * sort and not from the directory listing.
 */
#include "engine/extensions/startup_loading.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "engine/extensions/extension_manager.h"

int loadExtensionFolder(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A missing or unreadable folder sets error and gives no entries, so the result is 0 instead
    // of an exception.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (entry->path().extension() == ".so" && entry->is_regular_file(error)) files.push_back(entry->path());
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const std::filesystem::path& file : files)
        if (_InstallExtLibrary(file.c_str()) >= 0) ++loaded;
    return loaded;
}

int loadStartupExtensions(const std::filesystem::path& programFolder)
{
    const int loaded = loadExtensionFolder(programFolder / "extension");
    return loaded > 0 ? loaded : loadExtensionFolder(programFolder);
}
