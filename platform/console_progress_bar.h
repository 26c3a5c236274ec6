#pragma once

#include <cstdio>
#include <string>

#include "platform/progress_view.h"

namespace movalt::platform {

// The progress dialog of console runs: one line on a terminal, redrawn in place when the shown
// percentage or text changes, and nothing at all when the stream is not a terminal.
class ConsoleProgressBar : public ProgressView {
public:
    ConsoleProgressBar(std::FILE* stream, bool isTerminal);
    ~ConsoleProgressBar() override;

    bool create() override { return true; }
    void show() override;
    void setRange(int maximum) override;
    void setValue(int value) override;
    void setCaption(const std::string& caption) override;
    void setLabel(const std::string& label) override;
    void setCancelVisible(bool) override {}
    void processOneMessage() override {}
    bool hasScreenPosition() const override { return false; }
    WindowRect frame() const override { return {}; }
    WindowRect clientRect() const override { return {}; }
    void setFrame(const WindowRect&) override {}
    ScreenSize screenSize() const override { return {}; }

    // The line as it stands, for tests.
    std::string line() const;

private:
    void redraw();

    std::FILE* stream_;
    bool enabled_;
    bool shown_ = false;
    int maximum_ = 100;
    int value_ = 0;
    std::string caption_;
    std::string label_;
    std::string drawn_;
};

}  // namespace movalt::platform
