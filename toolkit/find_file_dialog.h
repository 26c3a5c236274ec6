#pragma once

#include <array>

#include <QDialog>

#include "toolkit/file_filter_record.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// The browser's filter dialog: a row each for the marker count, the frame count and the size in
// kilobytes, with a check box, an operator and a value. OK stores the rows in the record.
class TFindFileDlg : public QDialog {
public:
    TFindFileDlg(QWidget* parent, movalt::toolkit::FileFilterRecord& record);

    void accept() override;

private:
    struct Row {
        QCheckBox* check;
        QComboBox* op;
        QLineEdit* value;
    };
    void updateEnabling();

    movalt::toolkit::FileFilterRecord& record_;
    std::array<Row, 3> rows_{};
};
