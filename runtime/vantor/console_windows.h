#pragma once

#include "platform/edit_pane.h"
#include "platform/headless_ui.h"
#include "runtime/vantor/program_windows.h"

namespace movalt::vantor {

// Standard output as the output pane: what the script prints reaches it line by line, with the
// line ends of this system (the script's CR LF becomes LF); clearing it and the selection mean
// nothing there.
class StandardOutputPane : public platform::EditPane {
public:
    // Writes a CR that ended the last text, which was held in case an LF followed.
    void finish();
    void clear() override {}
    void replaceSelection(std::string_view text) override;
    void setSelection(int, int) override {}
    int lineCount() const override { return 0; }
    int lineLength(int) const override { return 0; }
    void clearModified() override {}
    void setFileName(const std::string&) override {}
    // The text is not kept, so there is nothing to save or copy.
    bool write(const std::string&) override { return false; }
    void saveAs() override {}
    void copySelection() override {}

private:
    bool pendingReturn_ = false;
};

// The console run: output on standard output from the start, boxes on standard error, questions
// answered by default. Opening and closing the output window change nothing.
class ConsoleWindows : public ProgramWindows {
public:
    ConsoleWindows();
    ~ConsoleWindows() override;

    void scriptStarting(const std::string& caption) override;
    void scriptEnded() override;
    // A batch user sees what is wrong without the .err file, which a read-only folder does not get.
    void listErrors(const TErrorReport* reports, int count) override;

private:
    platform::HeadlessUi ui_;
    StandardOutputPane pane_;
};

}  // namespace movalt::vantor
