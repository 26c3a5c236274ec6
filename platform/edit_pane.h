#pragma once

#include <string>
#include <string_view>

namespace movalt::platform {

// A text pane of a host window (the output window, the trace window). The engine writes script
// output into it and can clear, save and copy it; hosts implement it with a real text widget, tests
// and console runs with simpler stand-ins.
class EditPane {
public:
    virtual ~EditPane() = default;

    virtual void clear() = 0;
    // Replaces the selection with text; not undoable.
    virtual void replaceSelection(std::string_view text) = 0;
    virtual void setSelection(int start, int end) = 0;
    virtual int lineCount() const = 0;
    virtual int lineLength(int line) const = 0;
    virtual void clearModified() = 0;
    virtual void setFileName(const std::string& fileName) = 0;
    // Writes the pane's text to the file; false when it could not be written.
    virtual bool write(const std::string& fileName) = 0;
    // Asks the user for a file name and writes the text there.
    virtual void saveAs() = 0;
    // Puts the selected text on the clipboard.
    virtual void copySelection() = 0;
};

}  // namespace movalt::platform
