#pragma once

#include <QString>

namespace movalt::ide {

class ScriptEditor;

// The selection, or else the word under the caret.
QString wordAtCaret(const ScriptEditor& editor);

// Asks for the name of a variable to spy on, proposing the word at the caret, and adds it to the
// debugger's spies. True when one was added (the spies view then shows it).
bool addSpyFromEditor(const ScriptEditor& editor);

}  // namespace movalt::ide
