/*
 * Loads the start-up extensions if the settings file turns them on with a nonzero number.
 */
#include "runtime/vantor/extension_start_up.h"

#include <system_error>

#include "engine/extensions/startup_loading.h"
#include "platform/ini_file.h"

namespace movalt::vantor {

void ReadExtensionOption(const std::filesystem::path& settingsPath, const std::filesystem::path& programFolder)
{
    std::error_code error;
    // With the error code, a path that cannot be examined counts as missing instead of throwing.
    if (!std::filesystem::exists(settingsPath, error)) return;
    const platform::IniFile settings(settingsPath);
    if (settings.getInt("Options", "Extension", 0) == 0) return;
    loadStartupExtensions(programFolder);
}

}  // namespace movalt::vantor
