#pragma once

#include <filesystem>

#include "ide/app/command_ids.h"

namespace movalt::ide {

class TMDIFileApp;

// The packaging commands of the main window: packages, stand-alone folders and installers of the
// active script (each compiled first), the files that go with it, and packages imported as new
// untitled scripts or run as they are.
class FramePackaging {
public:
    explicit FramePackaging(TMDIFileApp& app) : app_(app) {}

    bool handles(CommandId id) const;
    bool isEnabled(CommandId id) const;
    void run(CommandId id);
    // Reads a package (chosen, a recent file or dropped) into a new untitled script.
    void importPackage(const std::filesystem::path& package);
    // Runs a package or a script file without showing it; a package is read with no key check.
    void runPackageOrScript(const std::filesystem::path& file);

private:
    TMDIFileApp& app_;
};

}  // namespace movalt::ide
