/*
 * Switches extension modules between installed and uninstalled by renaming them within one folder,
 * so the file's extension is the only record of its state. The listing reads that state, and
 * installing also loads the module. Failures come back as text for the user, with the empty string
 * meaning success.
 */
#include "ide/app/extension_files.h"

#include <algorithm>

#include "engine/extensions/extension_manager.h"

namespace movalt::ide {

namespace {

constexpr const char* installedExtension = ".so";
constexpr const char* uninstalledExtension = ".dlx";

// A rename that would replace a file, or fails, leaves both files as they were.
std::string renamed(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code error;
    // Tested first because a POSIX rename silently replaces an existing target.
    if (std::filesystem::exists(to, error))
        return "Cannot rename " + from.string() + ": " + to.filename().string() + " exists already.";
    std::filesystem::rename(from, to, error);
    if (error) return "Cannot rename " + from.string() + " to " + to.filename().string() + ": " + error.message();
    return {};
}

}  // namespace

std::filesystem::path extensionFolder(const std::filesystem::path& programFolder)
{
    return programFolder / "extension";
}

std::vector<std::string> extensionNames(const std::filesystem::path& folder, bool installable)
{
    const std::string wanted = installable ? uninstalledExtension : installedExtension;
    std::vector<std::string> names;
    std::error_code error;
    // With the error code given, a missing or unreadable folder yields no entries instead of
    // throwing, so the list is empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && entry.path().extension() == wanted)
            names.push_back(entry.path().stem().string());
    // Directory order is unspecified; the sort compares bytes, so capitals come before small
    // letters.
    std::sort(names.begin(), names.end());
    return names;
}

std::string installExtension(const std::filesystem::path& folder, const std::string& name)
{
    const std::filesystem::path module = folder / (name + installedExtension);
    std::error_code error;
    // An installed module of that name stays as it is, both files with it, and is the one loaded.
    if (std::filesystem::exists(module, error)) {
        if (_LoadExtLibrary(module.c_str()) < 0) return module.string() + " exists already and cannot be loaded.";
        return {};
    }
    // For "grid", grid.dlx becomes grid.so before loading, as the loader is given the installed
    // name.
    if (std::string problem = renamed(folder / (name + uninstalledExtension), module); !problem.empty())
        return problem;
    // The rename is not undone when loading fails: the module counts as installed from here on.
    if (_LoadExtLibrary(module.c_str()) < 0) return module.string() + " is installed but cannot be loaded.";
    return {};
}

std::string uninstallExtension(const std::filesystem::path& folder, const std::string& name)
{
    return renamed(folder / (name + installedExtension), folder / (name + uninstalledExtension));
}

}  // namespace movalt::ide
