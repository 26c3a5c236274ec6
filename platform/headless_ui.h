#pragma once

#include <cstdio>
#include <functional>

#include "platform/ui_services.h"

namespace movalt::platform {

// The user services of console runs: boxes go to standard error as "caption: text" (the lines of a
// text after its first indented by four blanks), questions take their default answer, gauges draw
// a bar on standard error when it is a terminal.
class HeadlessUi : public UiServices {
public:
    explicit HeadlessUi(std::FILE* errors = stderr);

    // What the host does with the commands sent to its main window.
    void setCommandHandler(std::function<void(int)> handler) { onCommand_ = std::move(handler); }

    int messageBox(std::string_view text, std::string_view caption, unsigned type,
                   HostApplication* owner) override;
    bool askString(std::string& value, std::string_view title, int maxLength,
                   HostApplication* owner) override;
    void pause(std::string_view caption, HostApplication* owner) override;
    void pumpMessages() override {}
    void hostCommand(int command) override;
    void showMainWindow(int) override {}
    // Nothing can release a wait in a console run.
    bool waitUntil(const std::function<bool()>& released) override { return released(); }
    // No dialogs: the step bar counts as closed, the options as cancelled.
    int debugStepBar(HostApplication*) override { return 0; }
    bool debugOptions(std::array<bool, 6>&, HostApplication*) override { return false; }
    // Console runs have no clipboard.
    bool setClipboardText(std::string_view) override { return false; }
    std::unique_ptr<ProgressView> createProgressView(HostApplication* app) override;
    // Nothing to open with: the target goes to standard error, so that the user sees what a script
    // wanted to show, and the open fails.
    bool openUrl(std::string_view target) override;

private:
    std::FILE* errors_;
    std::function<void(int)> onCommand_;
};

}  // namespace movalt::platform
