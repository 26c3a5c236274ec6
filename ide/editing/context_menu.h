#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "ide/script_colouring.h"
#include "ide/script_document.h"

class QMenu;
class QWidget;

namespace movalt::ide {

class ScriptEditor;

// The command ids of the editor's context menu.
namespace editor_command {
inline constexpr int cut = 24322;
inline constexpr int copy = 24323;
inline constexpr int paste = 24324;
inline constexpr int addBreakpoint = 235;
inline constexpr int deleteBreakpoint = 236;
inline constexpr int addBookmark = 243;
inline constexpr int deleteBookmark = 244;
inline constexpr int pasteFunction = 806;
inline constexpr int helpOnSelection = 803;
inline constexpr int openSource = 276;
}  // namespace editor_command

// The context menu of an editor showing a document of that kind: cut, copy and paste; for a
// script the breakpoint and bookmark of line (the one the user clicked), paste a function, and
// help on the selection when it names something the language knows; for C++ and resource
// documents, open the file that the caret's line includes. Each action carries its command id
// (objectName "cmd-<id>") and runs it through run.
std::unique_ptr<QMenu> buildContextMenu(ScriptEditor& editor, DocumentKind kind, const ScriptWords& words, int line,
                                        std::function<void(int command)> run, QWidget* parent = nullptr);

// The text of the caret's line, without its line end.
QString caretLineText(const ScriptEditor& editor);

}  // namespace movalt::ide
