#pragma once

#include <string>

#include "engine/lexer/error_report.h"
#include "platform/host_application.h"

namespace movalt::vantor {

// What differs between the console run and the windowed run of the program: where script output
// goes and what the output-window commands do. Each installs its own user services.
class ProgramWindows : public platform::HostApplication {
public:
    // Before the script is compiled: the output pane the run starts with, and the caption (the
    // script's name).
    virtual void scriptStarting(const std::string& caption) = 0;
    // After the run: no pane stays registered.
    virtual void scriptEnded() = 0;
    // The compile or link errors of a run that failed, after their box; windows have the .err file
    // for them.
    virtual void listErrors(const TErrorReport* /*reports*/, int /*count*/) {}
};

}  // namespace movalt::vantor
