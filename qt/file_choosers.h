#pragma once

#include <QString>

#include "platform/ui_services.h"

class QWidget;

namespace movalt::qtui {

// Runs the chooser that choice asks for, owned by owner (may be null); true when the user
// confirmed, choice.chosen then holding the full paths.
bool runFileChooser(platform::FileChoice& choice, QWidget* owner);

// Asks for a folder, starting in start; with a root the user stays in it or below it. The chosen
// folder, or an empty text when the user cancelled.
QString chooseFolder(QWidget* owner, const QString& title, const QString& start, const QString& root);

}  // namespace movalt::qtui
