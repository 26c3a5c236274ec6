#pragma once

#include <filesystem>
#include <vector>

namespace movalt::ide {

class ScriptEditor;

// What the run controller needs of whoever holds the document windows (the main frame, or a test
// window): the editors that show files, opening a file when the debugger stops in it.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // The editor showing file (paths as the engine names them), opening it when none does; null
    // when the file cannot be opened. The editor is brought to the front.
    virtual ScriptEditor* editorFor(const std::filesystem::path& file) = 0;

    struct OpenEditor {
        std::filesystem::path file;
        ScriptEditor* editor;
    };
    // Every editor with a file, for the breakpoints of all open files.
    virtual std::vector<OpenEditor> openEditors() = 0;
};

}  // namespace movalt::ide
