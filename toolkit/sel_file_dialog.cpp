#include "toolkit/sel_file_dialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "toolkit/file_lang.h"

TSelFileDlg::TSelFileDlg(QWidget* parent, movalt::toolkit::FileHandOut& files)
    : QDialog(parent), files_(files), list_(new QListWidget(this))
{
    const bool english = movalt::toolkit::fileLangEnglish();
    setWindowTitle(english ? "Selected Files" : "Fichier sélectionnés");
    list_->setObjectName("ctl-1004");
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const auto& entry : files_.entries()) {
        auto* item = new QListWidgetItem(QString::fromStdString(entry.name), list_);
        item->setSelected(entry.chosen);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("ctl-1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("ctl-2");
    if (!english) buttons->button(QDialogButtonBox::Cancel)->setText("Annuler");
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(320, 280);
}

void TSelFileDlg::accept()
{
    auto& entries = files_.entries();
    for (int row = 0; row < list_->count() && static_cast<size_t>(row) < entries.size(); ++row)
        entries[static_cast<size_t>(row)].chosen = list_->item(row)->isSelected();
    QDialog::accept();
}
