#pragma once

#include <QDialog>

class QLineEdit;

namespace movalt::ide {

class ScriptEditor;

// Asks for the number of a line to go to.
class GotoLineDialog : public QDialog {
    Q_OBJECT
public:
    explicit GotoLineDialog(QWidget* parent = nullptr);

    // The number typed, 0 when there is none.
    int lineNumber() const;

private:
    QLineEdit* number_;
};

// Asks for a line number and puts the editor's caret at the start of that line (1-based; a number
// past the end goes to the last line, 0 does nothing).
void goToLineFromUser(ScriptEditor& editor, QWidget* parent);

}  // namespace movalt::ide
