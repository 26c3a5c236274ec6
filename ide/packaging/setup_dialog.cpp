#include "ide/packaging/setup_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <pwd.h>
#include <unistd.h>

#include "engine/host_link.h"
#include "ide/project/ui_language.h"
#include "platform/message_box.h"
#include "platform/ui_services.h"
#include "toolkit/ui_text.h"

namespace movalt::ide {

namespace {

QLineEdit* lineEdit(int id, const std::string& value, int maximum)
{
    auto* edit = new QLineEdit(QString::fromStdString(value));
    edit->setObjectName(QStringLiteral("ctl-%1").arg(id));
    edit->setMaxLength(maximum);
    return edit;
}

}  // namespace

SetupDialog::SetupDialog(InstallSetup& setup, std::filesystem::path documentFolder, QWidget* parent)
    : QDialog(parent), setup_(setup), documentFolder_(std::move(documentFolder))
{
    setWindowTitle(toolkit::uiText({"Setup Parameters", "Paramètres d'installation"}));
    name_ = lineEdit(103, setup.applicationName, 79);
    version_ = lineEdit(104, setup.version, 79);
    publisher_ = lineEdit(106, setup.publisher, 255);
    readMe_ = lineEdit(107, setup.readMe, 259);
    auto* browse = new QPushButton("...");
    browse->setObjectName("ctl-109");
    browse->setMaximumWidth(browse->fontMetrics().horizontalAdvance("...") * 4);
    auto* nameLabel = new QLabel(inUiLanguage("Application name", "Nom de l'appli"));
    nameLabel->setObjectName("ctl-101");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(inUiLanguage("Cancel", "Annuler"));
    connect(browse, &QPushButton::clicked, this, &SetupDialog::chooseReadMe);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(name_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(toolkit::uiText({"Version", "Version"})), 1, 0);
    grid->addWidget(version_, 1, 1, 1, 2);
    grid->addWidget(new QLabel(toolkit::uiText({"Publisher", "Éditeur"})), 2, 0);
    grid->addWidget(publisher_, 2, 1, 1, 2);
    grid->addWidget(new QLabel(toolkit::uiText({"Read-me file", "Fichier Lisez-moi"})), 3, 0);
    grid->addWidget(readMe_, 3, 1);
    grid->addWidget(browse, 3, 2);
    grid->addWidget(buttons, 4, 0, 1, 3);
    name_->setMinimumWidth(300);
}

void SetupDialog::chooseReadMe()
{
    platform::FileChoice choice;
    choice.kind = platform::FileChoice::Kind::OpenFile;
    choice.filter = "Readme File|*.txt;*.html;*.htm|All files|*.*|";
    choice.folder = documentFolder_.string();
    if (platform::ui().chooseFiles(choice, GetAppPointer()) && !choice.chosen.empty())
        readMe_->setText(QString::fromStdString(choice.chosen.front()));
}

void SetupDialog::accept()
{
    InstallSetup edited{name_->text().toStdString(), version_->text().toStdString(), publisher_->text().toStdString(),
                        readMe_->text().toStdString()};
    if (std::string error = installSetupError(edited); !error.empty()) {
        platform::ui().messageBox(error, "Error", platform::mb::Ok | platform::mb::IconError, GetAppPointer());
        return;
    }
    setup_ = std::move(edited);
    QDialog::accept();
}

InstallSetup defaultInstallSetup(const std::filesystem::path& document)
{
    InstallSetup setup;
    setup.applicationName = document.stem().string();
    if (const passwd* user = ::getpwuid(::getuid()))
        setup.publisher = std::string(user->pw_name).substr(0, 256);
    return setup;
}

}  // namespace movalt::ide
