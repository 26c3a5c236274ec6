#pragma once

#include "designer/core/dialog_document.h"
#include "designer/core/messages.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace movalt::designer {

// The modal dialog of the dialog's own properties: title, comment, prefix, library name, grid and
// OK/Cancel buttons. OK stores them into the document; any other way out changes nothing.
class DialogPropertiesDialog : public QDialog {
public:
    // Its texts are in the interface language: it is made afresh each time it opens.
    DialogPropertiesDialog(QWidget* parent, DialogDocument& document);

    void accept() override;

private:
    void load();

    DialogDocument& document_;
    QLineEdit* title_;
    QPlainTextEdit* comment_;
    QLineEdit* prefix_;
    QLineEdit* libraryName_;
    QCheckBox* grid_;
    QCheckBox* okCancel_;
};

// Runs the dialog over parent; true when the user left with OK, which stores the fields as one edit
// of the document.
bool editDialogProperties(QWidget* parent, DialogDocument& document);

}  // namespace movalt::designer
