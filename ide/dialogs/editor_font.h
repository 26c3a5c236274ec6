#pragma once

#include <QFont>

#include "ide/project/ide_options.h"

class QWidget;

namespace movalt::ide {

class ScriptEditor;

// The font of the code editors that the options name (size in twips).
QFont editorFont(const IdeOptions& options);

// The font dialog on the editors' font: OK makes the chosen face and size the options' editor
// font and shows the editor's whole text in it. True when the user chose one; the other editors
// then take editorFont(options) as well.
bool chooseEditorFont(IdeOptions& options, ScriptEditor& editor, QWidget* parent);

}  // namespace movalt::ide
