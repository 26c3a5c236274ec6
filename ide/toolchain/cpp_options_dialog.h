#pragma once

#include <QDialog>

#include "ide/project/ide_options.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace movalt::ide {

// The C++ build settings: paths, folders, define, processor options, target and build type, and
// the wxWidgets group. OK stores every field into the settings; Cancel changes nothing. Each
// control is named after its id (ctl-101 ...).
class CppOptionsDialog : public QDialog {
    Q_OBJECT
public:
    CppOptionsDialog(CppSettings& settings, QWidget* parent = nullptr);

    void accept() override;

private:
    QLineEdit* addEdit(int id, const std::string& value);
    QComboBox* addCombo(int id, const QStringList& items, int first, int32_t value);

    CppSettings& settings_;
    QLineEdit* include_;
    QLineEdit* library_;
    QLineEdit* intermediate_;
    QLineEdit* final_;
    QLineEdit* define_;
    QComboBox* instructionSet_;
    QComboBox* alignment_;
    QComboBox* target_;
    QComboBox* buildType_;
    QCheckBox* incremental_;
    QCheckBox* wxUse_;
    QLineEdit* wxPath_;
    QComboBox* wxType_;
    QCheckBox* wxMono_;
};

// Shows the dialog (command 278) and returns whether the user confirmed.
bool editCppSettings(CppSettings& settings, QWidget* parent);

}  // namespace movalt::ide
