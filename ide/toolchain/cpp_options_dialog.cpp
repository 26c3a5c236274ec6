/*
 * Builds a form from the C++ settings and writes it back when the user confirms. The constructor
 * fills the controls through addEdit() and addCombo(), and accept() reads the same controls into
 * the settings before it closes the dialog. The dialog holds a reference to the caller's settings,
 * which must therefore outlive it. A combo box stores a position, so the offsets used for filling
 * and for reading back have to agree.
 */
#include "ide/toolchain/cpp_options_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include "toolkit/ui_text.h"

namespace movalt::ide {

namespace {

// Gives a control a stable object name by which it can be found, for example 101 becomes
// "ctl-101".
QString idName(int id)
{
    return QStringLiteral("ctl-%1").arg(id);
}

// Shared by the build type and the wxWidgets type. The position in the list is the stored number,
// so a changed order would change what saved settings mean.
const QStringList buildTypeNames = {"Static Release", "Dyanamic Release", "Static Debug", "Dyanamic Debug"};

}  // namespace

CppOptionsDialog::CppOptionsDialog(CppSettings& settings, QWidget* parent) : QDialog(parent), settings_(settings)
{
    setWindowTitle(toolkit::uiText({"C++ Options", "Options C++"}));
    auto* form = new QFormLayout;
    // The controls are created without a parent. They get one when their form becomes part of a
    // layout installed on a widget, and are then deleted with the dialog.
    include_ = addEdit(101, settings.includePath);
    library_ = addEdit(104, settings.libraryPath);
    intermediate_ = addEdit(110, settings.intermediateFolder);
    final_ = addEdit(111, settings.finalFolder);
    define_ = addEdit(117, settings.define);
    // The stored numbers start at 3 here: a value of 5 selects index 2, "Pentium". accept() adds
    // the same 3 again.
    instructionSet_ = addCombo(105, {"80386", "80486", "Pentium", "Pentium Pro"}, 3, settings.instructionSet);
    alignment_ = addCombo(107, {"Byte", "Word (2-byte)", "Double Word (4-byte)", "Quad Word (8-byte)", "Paragraph (16-byte)"},
                          1, settings.alignment);
    // Starts at 0, so the index is the target number itself, and entries can only be added at the
    // end without shifting the stored ones.
    target_ = addCombo(114, {"Movalt Extension (dll)", "Application (exe)", "Dynamic Library (dll)", "Console App (exe)",
                             "Console DLL (dll)", "Static Library (lib)"},
                       0, settings.target);
    buildType_ = addCombo(115, buildTypeNames, 0, settings.buildType);
    incremental_ = new QCheckBox(toolkit::uiText({"Use Incremental Linker", "Utiliser l'éditeur de liens incrémental"}));
    incremental_->setObjectName(idName(116));
    incremental_->setChecked(settings.incrementalLinker);
    form->addRow(toolkit::uiText({"Include path", "Chemin des en-têtes"}), include_);
    form->addRow(toolkit::uiText({"Library path", "Chemin des bibliothèques"}), library_);
    form->addRow(toolkit::uiText({"Intermediate", "Intermédiaire"}), intermediate_);
    form->addRow(toolkit::uiText({"Final", "Final"}), final_);
    form->addRow(toolkit::uiText({"Define", "Définitions"}), define_);
    form->addRow(toolkit::uiText({"Instruction set", "Jeu d'instructions"}), instructionSet_);
    form->addRow(toolkit::uiText({"Alignment", "Alignement"}), alignment_);
    form->addRow(toolkit::uiText({"Target", "Cible"}), target_);
    form->addRow(toolkit::uiText({"Build type", "Type de construction"}), buildType_);
    form->addRow(QString(), incremental_);

    auto* wx = new QGroupBox(toolkit::uiText({"wxWidgets", "wxWidgets"}));
    auto* wxForm = new QFormLayout(wx);
    wxUse_ = new QCheckBox(toolkit::uiText({"Use", "Utiliser"}));
    wxUse_->setObjectName(idName(120));
    wxUse_->setChecked(settings.wxUse);
    wxPath_ = addEdit(121, settings.wxPath);
    wxType_ = addCombo(122, buildTypeNames, 0, settings.wxType);
    wxMono_ = new QCheckBox(toolkit::uiText({"MONOLITHIC", "MONOLITHIC"}));
    wxMono_->setObjectName(idName(123));
    wxMono_->setChecked(settings.wxMono);
    wxForm->addRow(QString(), wxUse_);
    wxForm->addRow(toolkit::uiText({"Folder", "Dossier"}), wxPath_);
    wxForm->addRow(toolkit::uiText({"Type", "Type"}), wxType_);
    wxForm->addRow(QString(), wxMono_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // accept() is virtual, so the connection to the base class's member still reaches the override
    // that stores the fields. Cancel goes to reject(), which leaves the settings as they were.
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
    // Text crosses between the settings and the controls as UTF-8 in both directions; accept()
    // converts back with toStdString().
    auto* edit = new QLineEdit(QString::fromStdString(value));
    edit->setObjectName(idName(id));
    // The settings keep paths of up to 2599 characters.
    edit->setMaxLength(2599);
    return edit;
}

// Here first is the stored value that belongs to item 0. The clamp turns a value outside the list
// into the nearest entry, so the index is never -1 for a list with items. With first 3 and four
// items, 9 gives 6 and is cut to 3, the last item; 0 gives -3 and becomes 0. Confirming the dialog
// then stores the value of the entry shown.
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
    // The added 3, and the 1 for the alignment below, undo the subtraction in addCombo(). They
    // must stay equal to the first values given in the constructor.
    settings_.instructionSet = instructionSet_->currentIndex() + 3;
    settings_.alignment = alignment_->currentIndex() + 1;
    settings_.target = target_->currentIndex();
    settings_.buildType = buildType_->currentIndex();
    settings_.incrementalLinker = incremental_->isChecked();
    settings_.wxUse = wxUse_->isChecked();
    settings_.wxPath = wxPath_->text().toStdString();
    settings_.wxType = wxType_->currentIndex();
    settings_.wxMono = wxMono_->isChecked();
    // Called last, because it ends exec(): the settings are complete by the time editCppSettings()
    // returns true.
    QDialog::accept();
}

bool editCppSettings(CppSettings& settings, QWidget* parent)
{
    CppOptionsDialog dialog(settings, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace movalt::ide
