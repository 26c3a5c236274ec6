#include "ide/packaging/package_files_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

#include "engine/host_link.h"
#include "platform/ui_services.h"
#include "toolkit/ui_text.h"

namespace movalt::ide {

PackageFilesDialog::PackageFilesDialog(const std::string& documentName, std::vector<std::string>& fileList,
                                       bool& includeSources, bool cpp, QWidget* parent)
    : QDialog(parent), fileList_(fileList), includeSources_(includeSources), cpp_(cpp)
{
    setWindowTitle(documentName.empty() ? toolkit::uiText({"External dependencies", "Dépendances externes"})
                                        : toolkit::uiText({"External dependencies of %1", "Dépendances externes de %1"}).arg(QString::fromStdString(documentName)));
    list_ = new QListWidget;
    list_->setObjectName("ctl-101");
    for (const std::string& file : fileList)
        list_->addItem(QString::fromStdString(file));
    auto* add = new QPushButton(toolkit::uiText({"Add File", "Ajouter un fichier"}));
    add->setObjectName("ctl-102");
    auto* remove = new QPushButton(toolkit::uiText({"Remove", "Retirer"}));
    remove->setObjectName("ctl-105");
    auto* clear = new QPushButton(toolkit::uiText({"Clear All", "Tout effacer"}));
    clear->setObjectName("ctl-103");
    sources_ = new QCheckBox(toolkit::uiText({"Add Source Files", "Ajouter les fichiers source"}));
    sources_->setObjectName("ctl-104");
    sources_->setChecked(includeSources);
    sources_->setVisible(!cpp);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    connect(add, &QPushButton::clicked, this, &PackageFilesDialog::addFile);
    connect(remove, &QPushButton::clicked, this, [this] { delete list_->currentItem(); });
    connect(clear, &QPushButton::clicked, list_, &QListWidget::clear);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(list_, 0, 0, 4, 1);
    grid->addWidget(add, 0, 1);
    grid->addWidget(remove, 1, 1);
    grid->addWidget(clear, 2, 1);
    grid->addWidget(sources_, 4, 0, 1, 2);
    grid->addWidget(buttons, 5, 0, 1, 2);
    list_->setMinimumWidth(360);
}

void PackageFilesDialog::addFile()
{
    platform::FileChoice choice;
    choice.kind = platform::FileChoice::Kind::OpenFile;
    choice.filter = cpp_ ? "C++ source|*.cpp;*.c;*.rc;*.h;*.hpp;*.rh|All files|*.*|Library|*.lib|Obj files|*.obj|Def file|*.def"
                         : "All files|*.*|";
    if (platform::ui().chooseFiles(choice, GetAppPointer()) && !choice.chosen.empty())
        list_->addItem(QString::fromStdString(choice.chosen.front()));
}

void PackageFilesDialog::accept()
{
    fileList_.clear();
    for (int i = 0; i < list_->count(); ++i)
        fileList_.push_back(list_->item(i)->text().toStdString());
    if (!cpp_)
        includeSources_ = sources_->isChecked();
    QDialog::accept();
}

}  // namespace movalt::ide
