/*
 * Lists the extension modules that can change state and applies one action, install or uninstall,
 * to the chosen ones. The flag given at construction decides which modules are listed, the
 * button's text and what accept() does. The file work is left to the extension file functions,
 * whose non-empty results are gathered here.
 */
#include "ide/app/extension_dialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ide/app/extension_files.h"
#include "platform/message_box.h"
#include "platform/ui_services.h"
#include "toolkit/ui_text.h"

namespace movalt::ide {

TExtensionDlg::TExtensionDlg(const std::filesystem::path& programFolder, bool install, QWidget* parent)
    : QDialog(parent), folder_(extensionFolder(programFolder)), install_(install),
      list_(new QListWidget)
{
    setWindowTitle(QStringLiteral("Movalt Extension"));
    list_->setObjectName(QStringLiteral("ctl-101"));
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    // Read once, so the list does not follow later changes in the folder.
    for (const std::string& name : extensionNames(folder_, install_)) list_->addItem(QString::fromStdString(name));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ctl-1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ctl-2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TExtensionDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TExtensionDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    toolkit::followLanguage(this, [this, buttons] {
        buttons->button(QDialogButtonBox::Ok)->setText(install_ ? toolkit::uiText({"Install", "Installer"})
                                                                : toolkit::uiText({"UnInstall", "D\u00e9-Installer"}));
    });
}

// Replaces the plain closing of the dialog: the work is done first, while the list still holds the
// selection.
void TExtensionDlg::accept()
{
    std::string problems;
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        if (!item->isSelected()) continue;
        const std::string name = item->text().toStdString();
        // An empty result means success. A failure does not end the loop: if the second of three
        // chosen modules fails, the third is still handled and one box shows the second's message.
        const std::string problem = install_ ? installExtension(folder_, name) : uninstallExtension(folder_, name);
        if (!problem.empty()) problems += problem + "\n";
    }
    if (!problems.empty())
        platform::ui().messageBox(problems, "Movalt Extension", platform::mb::Ok | platform::mb::IconWarning, nullptr);
    if (!install_)
        platform::ui().messageBox("You need to restart Movalt IDE", "Information",
                                  platform::mb::Ok | platform::mb::IconInformation, nullptr);
    // Closes with the accepted result even when some modules failed.
    QDialog::accept();
}

}  // namespace movalt::ide
