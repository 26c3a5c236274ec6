#pragma once

#include <filesystem>
#include <memory>

#include "platform/ini_file.h"

namespace movalt::automation {

// A registry file as it is now on disk, parsed once and again only when the file changes (another
// file, size or time of change): every object made by ProgID looks its class up in the registry
// files, and a program may make thousands. Safe to call from any thread.
std::shared_ptr<const platform::IniFile> registryFile(const std::filesystem::path& path);

}  // namespace movalt::automation
