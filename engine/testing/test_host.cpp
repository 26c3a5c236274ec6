#include "engine/testing/test_host.h"

#include "engine/debugger/debug_state.h"
#include "engine/debugger/statement_hook.h"
#include "engine/host_link.h"
#include "engine/output_window.h"
#include "engine/run_time_errors.h"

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
    } else if (command == CM_DEBUG_STOP) {
        onDebugStop();
    } else if (command == CM_SPY_CHANGED) {
        char name[80];
        char value[511];
        const int type = GetCurrentVarInfo(name, value);
        spies.push_back({name, value, type});
    }
}

void TestHost::onDebugStop()
{
    char file[261];
    int line = 0;
    int column = 0;
    _GetCurrentFile(file);
    _GetCurrentLinePos(&line, &column);
    stops.push_back({file, line});
    const DebugChoice choice = debugChoices.empty() ? DebugChoice{movalt::debugger::abortState, -1, {}} : debugChoices.front();
    if (!debugChoices.empty()) debugChoices.pop_front();
    if (choice.cursorLine > 0) _SetCursorInfo(choice.cursorLine, choice.cursorFile.c_str());
    _SetCurrentDebugState(choice.state);
    _SetCurrentWait(0);
}

}  // namespace movalt::engine::testing
