#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/ini_file.h"

namespace movalt::ide {

// The largest settings or project file read; real ones hold a few kilobytes.
inline constexpr std::uintmax_t maximumSettingsFileSize = platform::IniFile::maximumSize;

// Why a settings or project file cannot be read as one: too large, not text, unreadable. Empty
// when it can be read, or when it does not exist (which reads as an empty file).
std::string settingsFileProblem(const std::filesystem::path& file);

}  // namespace movalt::ide
