/*
 * Shows the options of the engine and the environment on two tabs and writes them back on OK. The
 * constructor fills the widgets from two sources: engine getters for the checks, the number format
 * and the include folder, and the IdeOptions reference for the rest. Neither source is written
 * before accept(), which returns each value to the place it came from, so cancelling needs no
 * undo. The page index lives outside the dialog and is updated on every tab change, whichever
 * button ends the dialog.
 */
#include "ide/project/options_dialog.h"

#include <optional>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "engine/host_link.h"
#include "engine/messages.h"
#include "engine/run_time_errors.h"
#include "engine/sources/source_folders.h"
#include "ide/project/ui_language.h"
#include "platform/ui_services.h"

namespace movalt::ide {

namespace {

// The page shown first, kept for the process.
int rememberedPage = 0;

QString text(engine::Message entry) { return QString::fromUtf8(engine::message(entry)); }
QString local(const char* english, const char* french) { return QString::fromUtf8(inUiLanguage(english, french)); }
QString idName(int id) { return QStringLiteral("ctl-%1").arg(id); }

// The decimal value of a field when it lies in [low, high].
std::optional<int> valueIn(const QLineEdit* edit, int low, int high)
{
    // An empty field, text that is no number and a number too large for int all clear ok: the ten
    // characters a field admits can hold 9999999999, which overflows. With the range 1 to 50, "50"
    // is returned and "51" gives nullopt.
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

QLineEdit* numberEdit(int id, int value, int low, int high)
{
    auto* edit = new QLineEdit(QString::number(value));
    edit->setObjectName(idName(id));
    edit->setMaxLength(10);
    // The validator still lets unfinished input such as an empty field stand, so accept() checks
    // the range again through valueIn; the limits in both places must agree. The edit owns the
    // validator.
    edit->setValidator(new QIntValidator(low, high, edit));
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    return edit;
}

}  // namespace

OptionsDialog::OptionsDialog(IdeOptions& options, QWidget* parent) : QDialog(parent), options_(options)
{
    setWindowTitle(local("Options", "Options"));

    // The pages and fields are created without a parent; the layouts and the tab widget take
    // ownership when they are added.
    auto* build = new QWidget;
    checkArguments_ = new QCheckBox(local("Check Arguments", "Vérifier les &arguments"));
    checkArguments_->setObjectName(idName(101));
    checkArguments_->setChecked(_GetUserError() != 0);
    checkVariables_ = new QCheckBox(local("Check Variables", "Vérifier les &variables"));
    checkVariables_->setObjectName(idName(102));
    checkVariables_->setChecked(_GetDebug() != 0);
    backup_ = new QCheckBox(local("Backup File", "Fichier &Backup"));
    backup_->setObjectName(idName(115));
    backup_->setChecked(options.backup);
    numberFormat_ = numberEdit(103, _GetFormat(), 1, 50);
    // The default maximum is 256, so 256 must be a value the user can give back.
    maximumErrors_ = numberEdit(113, options.maximumErrors, 1, 256);
    auto* buildForm = new QFormLayout(build);
    buildForm->addRow(checkArguments_);
    buildForm->addRow(checkVariables_);
    buildForm->addRow(backup_);
    buildForm->addRow(local("Num. Format", "Format des nombres"), numberFormat_);
    buildForm->addRow(local("Max Errors", "Nb Erreur(s)"), maximumErrors_);

    auto* paths = new QWidget;
    auto* pathGrid = new QGridLayout(paths);
    matLab_ = addFolderRow(pathGrid, 0, QStringLiteral("MatLab"), 108, 111, options.matLabPath);
    cppRoot_ = addFolderRow(pathGrid, 1, local("C++ tools", "Outils C++"), 121, 126, options.cpp.toolRoot);
    include_ = addFolderRow(pathGrid, 2, QStringLiteral("Include"), 109, 112, _GetIncludePath());
    // The empty fourth row takes the spare height, which keeps the three folder rows together at
    // the top.
    pathGrid->setRowStretch(3, 1);

    tabs_ = new QTabWidget;
    tabs_->setObjectName(idName(106));
    tabs_->addTab(build, text(engine::Message::Build));
    tabs_->addTab(paths, text(engine::Message::Path));
    // The index can only be restored once the pages exist, and doing it before the connection
    // keeps the restoring itself from reaching the handler.
    tabs_->setCurrentIndex(rememberedPage);
    connect(tabs_, &QTabWidget::currentChanged, this, [](int page) { rememberedPage = page; });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(local("Cancel", "Annuler"));
    // QDialog::accept is virtual, so this connection reaches the override below, which stores the
    // values.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    setMinimumWidth(480);
}

QLineEdit* OptionsDialog::addFolderRow(QGridLayout* grid, int row, const QString& label, int editId, int buttonId,
                                       const std::string& value)
{
    auto* edit = new QLineEdit(QString::fromStdString(value));
    edit->setObjectName(idName(editId));
    edit->setMaxLength(260);
    auto* button = new QPushButton(QStringLiteral("..."));
    button->setObjectName(idName(buttonId));
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("......")) + 16);
    // The lambda carries the edit of its own row, so one chooseFolder serves all the folder rows.
    connect(button, &QPushButton::clicked, this, [this, edit] { chooseFolder(edit); });
    grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(button, row, 2);
    return edit;
}

// The dialog starts in the folder now in the field. A cancelled choice or an empty result leaves
// the text alone.
void OptionsDialog::chooseFolder(QLineEdit* edit)
{
    platform::FileChoice choice;
    choice.kind = platform::FileChoice::Kind::Folder;
    choice.title = engine::message(engine::Message::SelectFolder);
    choice.folder = edit->text().toStdString();
    if (platform::ui().chooseFiles(choice, GetAppPointer()) && !choice.chosen.empty() && !choice.chosen.front().empty())
        edit->setText(QString::fromStdString(choice.chosen.front()));
}

// A number that valueIn refuses leaves the earlier setting in force, without a message, and the
// dialog still closes.
void OptionsDialog::accept()
{
    _SetUserError(checkArguments_->isChecked());
    _SetDebug(checkVariables_->isChecked());
    options_.backup = backup_->isChecked();
    if (const auto maximum = valueIn(maximumErrors_, 1, 256))
        options_.maximumErrors = *maximum;
    options_.matLabPath = matLab_->text().toStdString();
    const std::string root = cppRoot_->text().toStdString();
    // The comparison has to come before the new root is stored, or it would always find the two
    // equal.
    toolRootChanged_ = root != options_.cpp.toolRoot;
    options_.cpp.toolRoot = root;
    _SetIncludePath(include_->text().toStdString().c_str());
    if (const auto digits = valueIn(numberFormat_, 1, 50))
        _SetFormat(*digits);
    QDialog::accept();
}

}  // namespace movalt::ide
