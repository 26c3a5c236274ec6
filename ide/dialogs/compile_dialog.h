#pragma once

#include <QDialog>

class QLabel;

namespace movalt::ide {

// The box that stays up while a compile or build runs: its caption says what runs ("Compiling..."
// unless given another text), its text (control 102) names the file. It has no buttons: the
// commands of the main window (Stop) stay with the user meanwhile.
class TCompilDlg : public QDialog {
    Q_OBJECT
public:
    // caption: empty for the box's own ("Compiling...", or its French text in French).
    TCompilDlg(const QString& caption, const QString& path, QWidget* parent = nullptr);
};

}  // namespace movalt::ide
