/*
 * Asks for a line number in a modal dialog and passes it to the editor only after OK. Text that is
 * no number is read as 0, which leaves the caret where it is.
 */
#include "ide/dialogs/goto_line_dialog.h"

#include <limits>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

#include "engine/messages.h"
#include "ide/project/ui_language.h"
#include "ide/script_editor.h"

namespace movalt::ide {

GotoLineDialog::GotoLineDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(engine::message(engine::Message::GotoLine)));
    number_ = new QLineEdit;
    number_->setObjectName(QStringLiteral("line-number"));
    number_->setMaxLength(20);
    // The validator keeps letters, signs and values beyond int out of the field. An empty field
    // can still be confirmed with OK, so lineNumber() has to deal with it.
    number_->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), number_));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8(inUiLanguage("Cancel", "Annuler")));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(QString::fromUtf8(inUiLanguage("Line:", "Ligne :")), number_);
    layout->addRow(buttons);
    setMinimumWidth(260);
}

int GotoLineDialog::lineNumber() const
{
    // toInt() fails on empty text, and the flag makes that case an explicit 0.
    bool ok = false;
    const int number = number_->text().toInt(&ok);
    return ok ? number : 0;
}

void goToLineFromUser(ScriptEditor& editor, QWidget* parent)
{
    GotoLineDialog dialog(parent);
    if (dialog.exec() == QDialog::Accepted)
        editor.goToLine(dialog.lineNumber());
}

}  // namespace movalt::ide
