#pragma once

#include <string>

#include "platform/edit_pane.h"

namespace movalt::platform::testing {

// An edit pane over a string, with line breaks of two characters as the panes of the hosts count
// them.
class StringPane : public EditPane {
public:
    void clear() override;
    void replaceSelection(std::string_view text) override;
    void setSelection(int start, int end) override;
    int lineCount() const override;
    int lineLength(int line) const override;
    void clearModified() override { modified = false; }
    void setFileName(const std::string& name) override { fileName = name; }
    bool write(const std::string& name) override;
    void saveAs() override { ++saveAsCalls; }
    void copySelection() override;

    std::string text;
    int selectionStart = 0;
    int selectionEnd = 0;
    bool modified = false;
    std::string fileName;
    std::string clipboard;
    int saveAsCalls = 0;
    int copies = 0;
};

}  // namespace movalt::platform::testing
