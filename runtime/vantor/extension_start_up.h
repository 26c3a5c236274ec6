#pragma once

#include <filesystem>

namespace movalt::vantor {

// [Options] Extension of the settings file (a missing key counts as off); when it is on, the
// modules of the program folder's "extension" folder are loaded, or those of the program folder
// when that folder yields none. Nothing happens without a settings file.
void ReadExtensionOption(const std::filesystem::path& settingsPath, const std::filesystem::path& programFolder);

}  // namespace movalt::vantor
