#include "engine/testing/test_host.h"

#include "engine/host_link.h"
#include "engine/output_window.h"

namespace movalt::engine::testing {

TestHost::TestHost()
{
    ui.onCommand = [this](int command) { onCommand(command); };
    SetAppPointer(this);
}

TestHost::~TestHost()
{
    SetAppPointer(nullptr);
    if (pane_) SetOutputWindow(nullptr, -1);
}

std::string TestHost::allOutput() const
{
    return closedOutput_ + (pane_ ? pane_->text : std::string());
}

void TestHost::onCommand(int command)
{
    if (command == CM_OUTPUT_OPEN) {
        if (GetOutput()) {
            ClearOutput();
            return;
        }
        pane_ = std::make_unique<platform::testing::StringPane>();
        windowCaptions.emplace_back(GetOutTitle());
        SetOutputWindow(pane_.get(), -1);
    } else if (command == CM_OUTPUT_CLOSE) {
        if (pane_) closedOutput_ += pane_->text;
        pane_.reset();
        SetOutputWindow(nullptr, -1);
    }
}

}  // namespace movalt::engine::testing
