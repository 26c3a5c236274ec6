#pragma once

#include "designer/app/program_launcher.h"
#include "designer/window/design_commands.h"

#include <filesystem>
#include <map>
#include <string>

namespace movalt::designer {

class TMyMDIChild;

// Test and Edit: the dialog's library is written beside its document (for Test with a Main
// procedure, as <library>.kzs) and handed to the run-time program or to the development
// environment of the designer's folder. A library that was changed since the designer wrote it
// is replaced only when the user agrees.
class LibraryRuns {
public:
    LibraryRuns(ProgramLauncher& launcher, std::filesystem::path programFolder)
        : launcher_(launcher), programFolder_(std::move(programFolder)) {}

    // Runs Test or Edit for the window; false when nothing was started.
    bool run(TMyMDIChild& window, CommandId command);

private:
    // Whether the file may be replaced: it is not there, it holds what was last written to it, or
    // the user says so. A symbolic link is left to the writer, which refuses it.
    bool mayReplace(const std::string& path) const;

    ProgramLauncher& launcher_;
    std::filesystem::path programFolder_;
    // What the designer last wrote to each library file.
    std::map<std::string, std::string> written_;
};

}  // namespace movalt::designer
