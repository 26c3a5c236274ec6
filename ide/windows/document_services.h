#pragma once

#include <filesystem>
#include <functional>

namespace movalt::ide {

class HelpLookup;
class PrintCommands;
class TMovaltEditFile;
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
    // A document hands its file list and kind to the project-files view.
    std::function<void(TMovaltEditFile& document)> publishFiles;
    // The line (1-based) that a view last opened a file at: where "go to the pending line" goes.
    int pendingLine = 0;
};

}  // namespace movalt::ide
