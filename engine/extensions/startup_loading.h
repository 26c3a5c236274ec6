#pragma once

#include <filesystem>

// What a host does at start-up when its settings ask for extensions: load every module (every
// "*.so" file, in name order) of the folder "extension" in the program folder, or, when that loads
// none, of the program folder itself. Returns the number of modules loaded.
int loadStartupExtensions(const std::filesystem::path& programFolder);

// Loads every module ("*.so", in name order) of that folder alone; the number loaded.
int loadExtensionFolder(const std::filesystem::path& folder);
