/*
 * Collects the search terms for the main window and searches nothing itself. The constructor
 * builds the fields and turns button clicks into signals; whoever receives one calls search() to
 * take the current terms. One dialog serves both finding and replacing: open sets the mode, and
 * showTexts writes the captions to match it.
 */
#include "ide/windows/find_replace_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "toolkit/ui_text.h"

namespace movalt::ide {

FindReplaceDialog::FindReplaceDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("find-replace"));
    text_ = new QLineEdit;
    text_->setObjectName(QStringLiteral("find-text"));
    replacement_ = new QLineEdit;
    replacement_->setObjectName(QStringLiteral("replace-text"));
    caseSensitive_ = new QCheckBox;
    wholeWord_ = new QCheckBox;

    auto* form = new QFormLayout;
    textLabel_ = new QLabel;
    form->addRow(textLabel_, text_);
    replacementLabel_ = new QLabel;
    form->addRow(replacementLabel_, replacement_);
    form->addRow(caseSensitive_);
    form->addRow(wholeWord_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    next_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    next_->setObjectName(QStringLiteral("find-next"));
    replace_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    replace_->setObjectName(QStringLiteral("replace"));
    replaceAll_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    replaceAll_->setObjectName(QStringLiteral("replace-all"));
    connect(next_, &QPushButton::clicked, this, &FindReplaceDialog::findNext);
    connect(replace_, &QPushButton::clicked, this, &FindReplaceDialog::replaceOne);
    connect(replaceAll_, &QPushButton::clicked, this, &FindReplaceDialog::replaceAll);
    // Close only hides the dialog, so the terms and check boxes keep their state for the next
    // open.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);

    // The widgets were made without a parent; installing this layout hands them to the dialog,
    // which then deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Enter is Find next: a button is the dialog's default only once it sits in the dialog.
    next_->setDefault(true);
    toolkit::followLanguage(this, [this] { showTexts(); });
}

void FindReplaceDialog::showTexts()
{
    using toolkit::uiText;
    setWindowTitle(replacing_ ? uiText({"Replace", "Remplacer"}) : uiText({"Find", "Rechercher"}));
    textLabel_->setText(uiText({"Find:", "Rechercher :"}));
    replacementLabel_->setText(uiText({"Replace with:", "Remplacer par :"}));
    caseSensitive_->setText(uiText({"Match case", "Respecter la casse"}));
    wholeWord_->setText(uiText({"Whole words only", "Mots entiers"}));
    next_->setText(uiText({"Find next", "Suivant"}));
    replace_->setText(uiText({"Replace", "Remplacer"}));
    replaceAll_->setText(uiText({"Replace all", "Remplacer tout"}));
}

void FindReplaceDialog::open(bool replace, const QString& proposal)
{
    // Set before showTexts, which picks the window title from it.
    replacing_ = replace;
    showTexts();
    replacementLabel_->setVisible(replace);
    replacement_->setVisible(replace);
    replace_->setVisible(replace);
    replaceAll_->setVisible(replace);
    // An empty proposal leaves the previous search text in place.
    if (!proposal.isEmpty()) text_->setText(proposal);
    // The size is recomputed after the replace widgets are shown or hidden, since they change the
    // height needed.
    adjustSize();
    show();
    raise();
    text_->setFocus();
    // The text is selected so that typing replaces it.
    text_->selectAll();
}

// The replacement is filled in even in find mode, where its field is hidden and may hold an
// earlier text.
TextSearch FindReplaceDialog::search() const
{
    return {text_->text(), replacement_->text(), caseSensitive_->isChecked(), wholeWord_->isChecked()};
}

}  // namespace movalt::ide
