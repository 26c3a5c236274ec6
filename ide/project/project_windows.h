#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ide/project/ide_options.h"

namespace movalt::ide {

// Where a window of the project sits, and for a document its caret line and added files.
struct WindowPlacement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool zoomed = false;
    bool iconic = false;
    int32_t line = 0;                     // the caret's line, 0-based
    std::vector<std::string> addedFiles;  // sources built with the document
};

// The caption of the message window in a project's list of windows.
inline constexpr const char* messageWindowCaption = "Message";

// The main window as projects see it: its windows by caption (a document's caption is its file's
// path, the message window's "Message"). The frame implements it; tests give a fake.
class ProjectWindows {
public:
    virtual ~ProjectWindows() = default;

    // Closes every window, asking to save modified documents; false when the user kept one open.
    virtual bool closeAll() = 0;
    // The frame's caption.
    virtual void setCaption(const std::string& caption) = 0;
    // The captions of the windows in the order they were opened.
    virtual std::vector<std::string> captions() const = 0;
    // The active window's caption, empty when there is none.
    virtual std::string activeCaption() const = 0;
    virtual bool openDocument(const std::filesystem::path& file) = 0;
    // Creates the message window when it is missing.
    virtual void showMessageWindow() = 0;
    // The placement of a window that a project keeps (documents with a file name, the message
    // window); nothing for others.
    virtual std::optional<WindowPlacement> placement(const std::string& caption) const = 0;
    // Maximises, minimises or moves the window without activating it; a document also goes to
    // the line and takes the added files.
    virtual void restorePlacement(const std::string& caption, const WindowPlacement& placement) = 0;
    // Gives the focus to the window of that caption (any case).
    virtual void activate(const std::string& caption) = 0;
    // Shows a view of the side panel or the frame by its command (bookmarks 242, breakpoints 237,
    // spies 260, project files 281).
    virtual void showView(int command) = 0;
    // Marks the engine's breakpoints in every document.
    virtual void markBreakpoints() = 0;
    // The C++ tool root that a project names: the tools are looked for there, and the paths start
    // again from it (the project's own keys then override them).
    virtual void setToolRoot(CppSettings& settings, const std::string& root) = 0;
};

}  // namespace movalt::ide
