/*
 * Edits the name of the Master file, which can be typed, picked from the open windows or browsed
 * for. All three ways only change the text field; accept() copies it to the options, so cancelling
 * leaves the old name in place. The button for added files is the exception: it lends the edited
 * name to the options while its callback runs and then puts the old one back.
 */
#include "ide/project/project_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "engine/host_link.h"
#include "ide/project/ui_language.h"
#include "platform/file_dialogs.h"

namespace movalt::ide {

namespace {
QString local(const char* english, const char* french) { return QString::fromUtf8(inUiLanguage(english, french)); }
}  // namespace

ProjectDialog::ProjectDialog(IdeOptions& options, const std::vector<std::string>& windowCaptions,
                             std::function<void()> addRemoveFiles, QWidget* parent)
    : QDialog(parent), options_(options), addRemoveFiles_(std::move(addRemoveFiles))
{
    setWindowTitle(local("Project Options", "Options du projet"));

    master_ = new QLineEdit(QString::fromStdString(options.masterFile));
    master_->setObjectName(QStringLiteral("ctl-102"));
    master_->setMaxLength(260);
    auto* browse = new QPushButton(QStringLiteral("..."));
    browse->setObjectName(QStringLiteral("ctl-103"));
    browse->setMaximumWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("......")) + 16);
    windows_ = new QListWidget;
    windows_->setObjectName(QStringLiteral("ctl-101"));
    // The captions are copied into the list once, so it shows the windows as they were when the
    // dialog was created.
    for (const auto& caption : windowCaptions)
        windows_->addItem(QString::fromStdString(caption));
    auto* select = new QPushButton(local("Select", "Choisir"));
    select->setObjectName(QStringLiteral("ctl-105"));
    auto* files = new QPushButton(local("Add/Remove File to Project", "Ajouter/Retirer des fichiers du projet"));
    files->setObjectName(QStringLiteral("ctl-107"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(local("Cancel", "Annuler"));

    connect(browse, &QPushButton::clicked, this, &ProjectDialog::chooseFile);
    connect(select, &QPushButton::clicked, this, &ProjectDialog::selectWindow);
    // The signal also passes the clicked item, which Qt drops because selectWindow takes no
    // argument; the method reads the current item instead.
    connect(windows_, &QListWidget::itemDoubleClicked, this, &ProjectDialog::selectWindow);
    // The constructor's parameter has the same name as the method, so the qualified name is needed
    // to reach the method.
    connect(files, &QPushButton::clicked, this, &ProjectDialog::addRemoveFiles);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Master")), 0, 0);
    grid->addWidget(master_, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(new QLabel(local("Open windows", "Fenêtres ouvertes")), 1, 0, 1, 3);
    grid->addWidget(windows_, 2, 0, 1, 3);
    auto* row = new QHBoxLayout;
    row->addWidget(select);
    row->addWidget(files);
    row->addStretch();
    grid->addLayout(row, 3, 0, 1, 3);
    grid->addWidget(buttons, 4, 0, 1, 3);
    setMinimumWidth(520);
}

void ProjectDialog::selectWindow()
{
    // There is no current item when the list is empty or nothing has been picked yet; the name
    // then stays as it is.
    if (const auto* item = windows_->currentItem())
        master_->setText(item->text());
}

void ProjectDialog::chooseFile()
{
    std::string file;
    if (platform::MyGetOpenFileName(file, "Source|*.cpp;*.kzs|All files|*.*|", GetAppPointer(), nullptr, true,
                                    nullptr))
        master_->setText(QString::fromStdString(file));
}

void ProjectDialog::addRemoveFiles()
{
    const std::string edited = master_->text().toStdString();
    // Without a name there is no Master file to add to, and calling an empty std::function would
    // throw.
    if (edited.empty() || !addRemoveFiles_)
        return;
    // The callback takes no argument and finds the name in the options. Putting the kept name back
    // afterwards means that a later Cancel still leaves the Master file unchanged.
    const std::string kept = options_.masterFile;
    options_.masterFile = edited;
    addRemoveFiles_();
    options_.masterFile = kept;
}

void ProjectDialog::accept()
{
    options_.masterFile = master_->text().toStdString();
    QDialog::accept();
}

}  // namespace movalt::ide
