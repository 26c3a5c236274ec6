#pragma once

#include "ide/app/command_ids.h"

namespace movalt::ide {

class TMDIFileApp;
class TMovaltEditFile;

// The C++ commands of the main window: compile (205) and make (286) of a C++ document with the
// GNU tools, their output in the message window, and the C++ settings (278). Whether the tools are
// there decides whether C++ documents can be built at all.
class FrameCppBuild {
public:
    explicit FrameCppBuild(TMDIFileApp& app) : app_(app) {}

    // Looks for the tools of the settings' tool root again.
    void refreshTools();
    // A new tool root: the paths start again from it, then the tools are looked for.
    void toolRootChanged();

    bool handles(CommandId id) const;
    bool isEnabled(CommandId id) const;
    void run(CommandId id);
    // A tool runs (the window is pumped meanwhile): no second build, compile or run starts.
    bool isBuilding() const noexcept { return building_; }

private:
    TMovaltEditFile* cppDocument() const;
    void build(TMovaltEditFile& window, bool link);

    TMDIFileApp& app_;
    bool building_ = false;
};

}  // namespace movalt::ide
