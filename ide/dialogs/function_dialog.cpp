/*
 * Lets the user pick a function name from a frameless list and writes it into the editor as a
 * call. The dialog keeps the picked name, which stays empty unless an item was activated, and
 * pasteFunction reads it once the modal loop has ended.
 */
#include "ide/dialogs/function_dialog.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "engine/functions/native_function.h"
#include "engine/tokens/string_list.h"
#include "ide/script_editor.h"

namespace movalt::ide {

FunctionDialog::FunctionDialog(const QStringList& names, QPoint at, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("functions"));
    list_->addItems(names);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With a current row from the start, Enter takes the first name without a click.
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    // Enter and a double click both activate an item.
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        chosen_ = item->text();
        accept();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(list_);
    resize(240, 320);
    move(at);
}

QStringList registeredFunctionNames()
{
    TStringList names;
    GetRegisteredFunctionNames(names);
    QStringList result;
    // The engine's list holds UTF-8 bytes, copied here into Qt strings.
    for (int i = 0; i < names.count(); ++i)
        result.append(QString::fromUtf8(names.GetString(i)));
    return result;
}

bool pasteFunction(ScriptEditor& editor, const QStringList& names, QPoint at, QWidget* parent)
{
    FunctionDialog dialog(names, at, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.chosenName().isEmpty())
        return false;
    editor.insert(dialog.chosenName() + QStringLiteral("(...)"));
    // insert() leaves the caret before the text; the user goes on typing after it.
    int line, index;
    editor.getCursorPosition(&line, &index);
    // The 5 is the length of "(...)": "Abs" inserted at column 4 puts the caret at 4 + 3 + 5 = 12.
    editor.setCursorPosition(line, index + static_cast<int>(dialog.chosenName().size()) + 5);
    return true;
}

}  // namespace movalt::ide
