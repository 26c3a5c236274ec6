#pragma once

#include <QDialog>

#include "ide/project/ide_options.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QTabWidget;

namespace movalt::ide {

// The options of the engine and the environment on two pages, Build and Path. OK applies them to
// the options and to the engine; Cancel changes nothing. The page last shown is shown again the
// next time, for the rest of the process.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(IdeOptions& options, QWidget* parent = nullptr);

    void accept() override;

    // Whether OK changed the C++ tool root, whose tool paths must then be found again.
    bool toolRootChanged() const { return toolRootChanged_; }

private:
    QLineEdit* addFolderRow(QGridLayout* grid, int row, const QString& label, int editId, int buttonId,
                            const std::string& value);
    void chooseFolder(QLineEdit* edit);

    IdeOptions& options_;
    QTabWidget* tabs_;
    QCheckBox* checkArguments_;
    QCheckBox* checkVariables_;
    QCheckBox* backup_;
    QLineEdit* numberFormat_;
    QLineEdit* maximumErrors_;
    QLineEdit* matLab_;
    QLineEdit* cppRoot_;
    QLineEdit* include_;
    bool toolRootChanged_ = false;
};

}  // namespace movalt::ide
