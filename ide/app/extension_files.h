#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace movalt::ide {

// Extension modules of the program folder's "extension" folder: an installed module is "name.so",
// which the start-up loading takes; an uninstalled one is kept as "name.dlx", which it leaves.
std::filesystem::path extensionFolder(const std::filesystem::path& programFolder);

// The names (no folder, no extension) of the modules that can be installed (uninstalled ones) or
// uninstalled (installed ones), in name order.
std::vector<std::string> extensionNames(const std::filesystem::path& folder, bool installable);

// Installs the module and loads it at once (an installed module of that name is loaded instead,
// and both files stay); uninstalls it (it stays loaded until the program ends). Empty when done,
// else why not, for the user.
std::string installExtension(const std::filesystem::path& folder, const std::string& name);
std::string uninstallExtension(const std::filesystem::path& folder, const std::string& name);

}  // namespace movalt::ide
