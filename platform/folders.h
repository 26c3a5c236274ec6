#pragma once

#include <filesystem>
#include <optional>

namespace movalt::platform {

// The user's documents folder ($XDG_DOCUMENTS_DIR, else ~/Documents); none without a home.
std::optional<std::filesystem::path> documentsFolder();
// $TMPDIR, else /tmp.
std::filesystem::path temporaryFolder();
// The folder of the running program.
std::filesystem::path programFolder();
// The user's configuration folder for Movalt ($XDG_CONFIG_HOME/movalt, else ~/.config/movalt,
// else "config" in the private temporary folder), where the user profile and the registry files live.
std::filesystem::path configFolder();
// The user profile (the settings that programs keep per user rather than in pavok.ini).
std::filesystem::path userProfilePath();
// The registry: what programs and servers register for the user.
std::filesystem::path registryPath();

// True when the folder exists or could be created (with the folders above it).
bool EnsureFolder(const std::filesystem::path& folder);
// The settings file pavok.ini that the programs share: in the user's documents folder under
// "Movalt" (created when missing), or beside the program when there is no documents folder.
std::filesystem::path settingsFilePath(const std::filesystem::path& programFolder);

// The private temporary folder movalt-<uid> (mode 0700) under the temporary folder, created on
// first use. When that name cannot serve (another user's folder, a link, no temporary folder),
// the folder "movalt" in the user's runtime folder ($XDG_RUNTIME_DIR) takes its place, else a
// fresh private folder under the temporary folder, made once per process; standard error says so
// once. None when neither can be had.
std::optional<std::filesystem::path> privateTemporaryFolder();

}  // namespace movalt::platform
