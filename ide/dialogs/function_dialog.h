#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace movalt::ide {

class ScriptEditor;

// A captionless list of function names shown where the user clicked; a double click or Enter
// takes the selected name.
class FunctionDialog : public QDialog {
    Q_OBJECT
public:
    FunctionDialog(const QStringList& names, QPoint at, QWidget* parent = nullptr);

    // The name taken, empty when none was.
    const QString& chosenName() const { return chosen_; }

private:
    QListWidget* list_;
    QString chosen_;
};

// The names of every built-in and extension function the engine has registered.
QStringList registeredFunctionNames();

// Shows the functions at the point (screen coordinates) and inserts the chosen one as
// "name(...)" at the editor's caret. True when one was inserted.
bool pasteFunction(ScriptEditor& editor, const QStringList& names, QPoint at, QWidget* parent);

}  // namespace movalt::ide
