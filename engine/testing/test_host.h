#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/host_application.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/string_pane.h"

namespace movalt::engine::testing {

// A host for engine tests that answers the output-window commands as the run-time program does: on
// 8005 it clears the pane it has, or opens one captioned with the output title; on 8006 it closes
// it. At a debugger stop (2261) it records where the engine stopped and answers with the next
// scripted choice, as a user would (aborting when none is left); at a spied variable (265) it
// records the variable. It attaches itself to the engine for its lifetime and installs scripted user
// services.
class TestHost : public platform::HostApplication {
public:
    TestHost();
    ~TestHost() override;

    platform::testing::ScriptedUi ui;
    // The open output pane, or null.
    platform::testing::StringPane* output() const { return pane_.get(); }
    // Everything written to output panes, including panes closed since.
    std::string allOutput() const;
    std::vector<std::string> windowCaptions;

    // A choice at a debugger stop: the state to go on in, and for run to the cursor its target.
    struct DebugChoice {
        int state;
        int cursorLine = -1;
        std::string cursorFile;
    };
    std::deque<DebugChoice> debugChoices;
    // Where the engine stopped (file and line, as _GetCurrentFile and _GetCurrentLinePos tell).
    struct Stop {
        std::string file;
        int line;
    };
    std::vector<Stop> stops;
    // The spied variables reported: name, value text and type code.
    struct Spy {
        std::string name;
        std::string value;
        int type;
    };
    std::vector<Spy> spies;

private:
    void onCommand(int command);
    void onDebugStop();

    std::unique_ptr<platform::testing::StringPane> pane_;
    std::string closedOutput_;
};

}  // namespace movalt::engine::testing
