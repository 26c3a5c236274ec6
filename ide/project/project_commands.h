#pragma once

#include <string>

#include "ide/project/ide_options.h"
#include "ide/project/project_windows.h"

namespace movalt::ide {

// The project commands of the main window, with their questions and messages.

// Open project: loads the file; a file that is not a project is reported and changes nothing.
bool openProjectCommand(const std::string& path, IdeOptions& options, ProjectWindows& windows);

// Save project (askForName false) and save project as (true): a name is asked when there is no
// project file yet or when asked for. False when cancelled or not written (the user is told).
bool saveProjectCommand(IdeOptions& options, const ProjectWindows& windows, bool askForName);

// Make and run: the caption of the window to build or run, the Master file's (opened when it
// exists but has no window), else the active window's; empty when there is none.
std::string buildTargetCaption(const IdeOptions& options, ProjectWindows& windows);

}  // namespace movalt::ide
