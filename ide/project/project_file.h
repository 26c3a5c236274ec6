#pragma once

#include <filesystem>
#include <string>

#include "ide/project/ide_options.h"
#include "ide/project/project_windows.h"

namespace movalt::platform {
class IniFile;
}

namespace movalt::ide {

// A project is an ini file: [Options] holds the C++ settings, the windows, the debugger's lists
// and the Master file; each kept window has a section named by its caption. The settings file
// itself serves as the project when none is named.

// The frame's caption while a project is current: "Movalt - [name]".
std::string projectCaption(const std::filesystem::path& project);

// Closes every window, then opens the project's windows, options and debugger lists. A missing
// file does nothing. Returns the error for the user, empty when it worked: a file that is not a
// project (too large, not text, unreadable) changes nothing, and neither does a close that the
// user cancelled.
std::string loadProject(std::string path, IdeOptions& options, ProjectWindows& windows);

// Writes the project into path (which becomes the current project) keeping whatever else the
// file holds. Returns the error for the user, empty when it was written; a failed write leaves the
// file as it was.
std::string saveProject(const std::filesystem::path& path, IdeOptions& options, const ProjectWindows& windows);

// Save project: the path to save to, or empty when the user must choose a name (no project yet,
// or the settings file serving as one).
std::filesystem::path projectSavePath(const IdeOptions& options);

// Reads and writes the section of one window.
WindowPlacement readPlacement(const platform::IniFile& project, const std::string& caption,
                              const WindowPlacement& defaults);
void writePlacement(platform::IniFile& project, const std::string& caption, const WindowPlacement& placement);

}  // namespace movalt::ide
