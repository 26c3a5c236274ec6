#pragma once

#include <QString>

class QWidget;

namespace movalt::ide {

class ScriptEditor;

// Opens the automation server browser modally over the standard server registry, remembering its
// server text and filters for the program run. Pasted code goes to activeEditor at its caret (and
// to the clipboard); with no editor it is only on the clipboard. Returns the code pasted last, or
// an empty text.
QString openServerBrowser(QWidget* parent, ScriptEditor* activeEditor);

}  // namespace movalt::ide
