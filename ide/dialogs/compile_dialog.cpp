/*
 * Builds a non-modal box around a single label that shows the path, with a caption that falls back
 * to a text in the user's language.
 */
#include "ide/dialogs/compile_dialog.h"

#include <algorithm>

#include <QLabel>
#include <QVBoxLayout>

#include "engine/messages.h"
#include "toolkit/ui_text.h"

namespace movalt::ide {

TCompilDlg::TCompilDlg(const QString& caption, const QString& path, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg-3"));
    setModal(false);
    setWindowTitle(!caption.isEmpty() ? caption : toolkit::uiText({"Compiling...", "Compilation en cours"}));
    auto* text = new QLabel(path);
    text->setObjectName(QStringLiteral("ctl-102"));
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(text);
    // The 32 are the left and right margins of 16: a label 400 wide needs 432, a short one keeps
    // 360.
    setMinimumWidth(std::max(360, text->sizeHint().width() + 32));
}

}  // namespace movalt::ide
