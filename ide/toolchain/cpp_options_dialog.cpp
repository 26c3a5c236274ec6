#include "ide/toolchain/cpp_options_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace movalt::ide {

namespace {

QString idName(int id)
{
    return QStringLiteral("ctl-%1").arg(id);
}

const QStringList buildTypeNames = {"Static Release", "Dyanamic Release", "Static Debug", "Dyanamic Debug"};

}  // namespace

CppOptionsDialog::CppOptionsDialog(CppSettings& settings, QWidget* parent) : QDialog(parent), settings_(settings)
{
    setWindowTitle(tr("C++ Options"));
    auto* form = new QFormLayout;
    include_ = addEdit(101, settings.includePath);
    library_ = addEdit(104, settings.libraryPath);
    intermediate_ = addEdit(110, settings.intermediateFolder);
    final_ = addEdit(111, settings.finalFolder);
    define_ = addEdit(117, settings.define);
    instructionSet_ = addCombo(105, {"80386", "80486", "Pentium", "Pentium Pro"}, 3, settings.instructionSet);
    alignment_ = addCombo(107, {"Byte", "Word (2-byte)", "Double Word (4-byte)", "Quad Word (8-byte)", "Paragraph (16-byte)"},
                          1, settings.alignment);
    target_ = addCombo(114, {"Movalt Extension (dll)", "Application (exe)", "Dynamic Library (dll)", "Console App (exe)",
                             "Console DLL (dll)", "Static Library (lib)"},
                       0, settings.target);
    buildType_ = addCombo(115, buildTypeNames, 0, settings.buildType);
    incremental_ = new QCheckBox(tr("Use Incremental Linker"));
    incremental_->setObjectName(idName(116));
    incremental_->setChecked(settings.incrementalLinker);
    form->addRow(tr("Include path"), include_);
    form->addRow(tr("Library path"), library_);
    form->addRow(tr("Intermediate"), intermediate_);
    form->addRow(tr("Final"), final_);
    form->addRow(tr("Define"), define_);
    form->addRow(tr("Instruction set"), instructionSet_);
    form->addRow(tr("Alignment"), alignment_);
    form->addRow(tr("Target"), target_);
    form->addRow(tr("Build type"), buildType_);
    form->addRow(QString(), incremental_);

    auto* wx = new QGroupBox(tr("wxWidgets"));
    auto* wxForm = new QFormLayout(wx);
    wxUse_ = new QCheckBox(tr("Use"));
    wxUse_->setObjectName(idName(120));
    wxUse_->setChecked(settings.wxUse);
    wxPath_ = addEdit(121, settings.wxPath);
    wxType_ = addCombo(122, buildTypeNames, 0, settings.wxType);
    wxMono_ = new QCheckBox(tr("MONOLITHIC"));
    wxMono_->setObjectName(idName(123));
    wxMono_->setChecked(settings.wxMono);
    wxForm->addRow(QString(), wxUse_);
    wxForm->addRow(tr("Folder"), wxPath_);
    wxForm->addRow(tr("Type"), wxType_);
    wxForm->addRow(QString(), wxMono_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(wx);
    layout->addWidget(buttons);
    include_->setMinimumWidth(360);
}

QLineEdit* CppOptionsDialog::addEdit(int id, const std::string& value)
{
    auto* edit = new QLineEdit(QString::fromStdString(value));
    edit->setObjectName(idName(id));
    // The settings keep paths of up to 2599 characters.
    edit->setMaxLength(2599);
    return edit;
}

QComboBox* CppOptionsDialog::addCombo(int id, const QStringList& items, int first, int32_t value)
{
    auto* combo = new QComboBox;
    combo->setObjectName(idName(id));
    combo->addItems(items);
    combo->setCurrentIndex(std::clamp<int>(value - first, 0, static_cast<int>(items.size()) - 1));
    return combo;
}

void CppOptionsDialog::accept()
{
    settings_.includePath = include_->text().toStdString();
    settings_.libraryPath = library_->text().toStdString();
    settings_.intermediateFolder = intermediate_->text().toStdString();
    settings_.finalFolder = final_->text().toStdString();
    settings_.define = define_->text().toStdString();
    settings_.instructionSet = instructionSet_->currentIndex() + 3;
    settings_.alignment = alignment_->currentIndex() + 1;
    settings_.target = target_->currentIndex();
    settings_.buildType = buildType_->currentIndex();
    settings_.incrementalLinker = incremental_->isChecked();
    settings_.wxUse = wxUse_->isChecked();
    settings_.wxPath = wxPath_->text().toStdString();
    settings_.wxType = wxType_->currentIndex();
    settings_.wxMono = wxMono_->isChecked();
    QDialog::accept();
}

bool editCppSettings(CppSettings& settings, QWidget* parent)
{
    CppOptionsDialog dialog(settings, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace movalt::ide
