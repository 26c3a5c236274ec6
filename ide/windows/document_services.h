#pragma once

#include <filesystem>
#include <functional>

namespace movalt::ide {

class HelpLookup;
class PrintCommands;
struct IdeOptions;

// What the document windows share and ask of the main window.
struct DocumentServices {
    IdeOptions& options;
    PrintCommands& printing;
    HelpLookup& help;
    // A command for the main window (views, the open dialog, the documentation of a function).
    std::function<void(int command)> frameCommand;
    // Opens a file in a new document window.
    std::function<void(const std::filesystem::path& file)> openDocument;
    // The editor font of the options changed: every editor takes it.
    std::function<void()> editorFontChanged;
    // Whether a script runs: a document may not close under it.
    std::function<bool()> scriptRunning;
};

}  // namespace movalt::ide
