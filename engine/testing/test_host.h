#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host_application.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/string_pane.h"

namespace movalt::engine::testing {

// A host for engine tests that answers the output-window commands as the run-time program does: on
// 8005 it clears the pane it has, or opens one captioned with the output title; on 8006 it closes
// it. It attaches itself to the engine for its lifetime and installs scripted user services.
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

private:
    void onCommand(int command);

    std::unique_ptr<platform::testing::StringPane> pane_;
    std::string closedOutput_;
};

}  // namespace movalt::engine::testing
