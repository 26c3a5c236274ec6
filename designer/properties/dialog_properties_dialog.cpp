/*
 * Builds a modal form over one document's dialog object and writes the form back as a single edit.
 * The constructor creates the fields and ends with load(), which copies the stored values into
 * them. OK reaches accept(), which checks the library name first, then fills a copy of the dialog
 * object and hands it to the document. Until that last step the document is only read, so leaving
 * by Cancel needs no undoing. The document is held by reference and must outlive the form.
 */
#include "designer/properties/dialog_properties_dialog.h"

#include "designer/core/document_edit.h"
#include "designer/properties/library_name_check.h"
#include "designer/properties/property_fields.h"
#include "toolkit/ui_text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace movalt::designer {

DialogPropertiesDialog::DialogPropertiesDialog(QWidget* parent, DialogDocument& document)
    : QDialog(parent), document_(document)
{
    setWindowTitle(toolkit::uiText({"Dialog Properties", "Propriétés de la boite de dialogue"}));

    // Every field gets the object name "ctl-" plus its number, 101 giving "ctl-101", and the tests
    // find the widgets by it.
    auto edit = [this](int id) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("ctl-%1").arg(id));
        return field;
    };
    title_ = edit(101);
    title_->setMaxLength(kTitleMax);
    prefix_ = edit(106);
    // This also sets the length limit, so the prefix needs no setMaxLength of its own.
    acceptScriptNameOnly(*prefix_, static_cast<int>(kPrefixMax));
    libraryName_ = edit(108);
    libraryName_->setMaxLength(static_cast<int>(kDialogTextMax));
    comment_ = new QPlainTextEdit(this);
    comment_->setObjectName(QStringLiteral("ctl-103"));
    // Tab moves on to the next field instead of entering a tab character into the comment.
    comment_->setTabChangesFocus(true);
    // Room for four lines plus 12 pixels: a line spacing of 15 gives 72.
    comment_->setFixedHeight(comment_->fontMetrics().lineSpacing() * 4 + 12);

    grid_ = new QCheckBox(toolkit::uiText({"Show Grid", "Afficher la &Grille"}), this);
    grid_->setObjectName(QStringLiteral("ctl-110"));
    okCancel_ = new QCheckBox(toolkit::uiText({"OK/Cancel Buttons", "Boutons OK/Annuler"}), this);
    okCancel_->setObjectName(QStringLiteral("ctl-105"));

    auto* form = new QFormLayout;
    auto label = [this](int id, const QString& text) {
        auto* shown = new QLabel(text, this);
        shown->setObjectName(QStringLiteral("ctl-%1").arg(id));
        return shown;
    };
    form->addRow(label(102, toolkit::uiText({"Title", "Titre"})), title_);
    form->addRow(label(104, toolkit::uiText({"Comment", "Comment."})), comment_);
    form->addRow(label(107, toolkit::uiText({"Prefix", "Préfix"})), prefix_);
    form->addRow(label(109, toolkit::uiText({"Lib Name", "Nom "})), libraryName_);
    form->addRow(QString(), grid_);
    form->addRow(QString(), okCancel_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ctl-1"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ctl-2"));
    buttons->button(QDialogButtonBox::Cancel)->setText(messageText(Text::Cancel));
    // QDialog::accept is virtual, so the signal ends up in the accept() below and not directly in
    // the base class.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    title_->setMinimumWidth(title_->fontMetrics().averageCharWidth() * 40);
    load();
}

void DialogPropertiesDialog::load()
{
    const TMyDialog& dialog = document_.dialog;
    // A dialog without a caption shows an empty title.
    title_->setText(QString::fromStdString(dialog.caption.value_or("")));
    comment_->setPlainText(QString::fromStdString(dialog.comment));
    prefix_->setText(QString::fromStdString(dialog.prefix));
    libraryName_->setText(QString::fromStdString(dialog.libraryName));
    grid_->setChecked(dialog.grid);
    okCancel_->setChecked(dialog.okCancel);
}

void DialogPropertiesDialog::accept()
{
    // The limit applies twice, to characters and then to UTF-8 bytes, so accented text can be cut
    // shorter than the field allowed.
    std::string libraryName = fieldText(libraryName_->text(), static_cast<int>(kDialogTextMax), kDialogTextMax);
    if (!libraryNameAccepted(document_, libraryName)) {
        libraryName_->setFocus();
        return;
    }
    // Takes the name by reference and may empty it, so it has to run before the name is stored
    // below. Answering No still stores the other fields.
    confirmLibraryOverwrite(document_, libraryName);
    auto dialog = document_.dialog.copy();
    dialog->prefix = fieldText(prefix_->text(), static_cast<int>(kPrefixMax), kPrefixMax);
    dialog->caption = fieldText(title_->text(), kTitleMax);
    // The comment box has no length limit while typing; text beyond kCommentMax is dropped here.
    dialog->comment = fieldText(comment_->toPlainText(), kCommentMax, kDialogTextMax);
    dialog->libraryName = libraryName;
    dialog->grid = grid_->isChecked();
    dialog->okCancel = okCancel_->isChecked();
    FieldsEdit edit(document_.dialog, std::move(dialog));
    document_.apply(edit);
    QDialog::accept();
}

bool editDialogProperties(QWidget* parent, DialogDocument& document)
{
    DialogPropertiesDialog dialog(parent, document);
    // exec() returns only once the dialog is closed, so the edit is already in the document when
    // this yields true.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace movalt::designer
