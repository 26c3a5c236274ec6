#pragma once

#include <QDialog>

class QLabel;

namespace movalt::qtui {

// The pause box of a script: a small borderless-looking dialog with one line of text, closed by
// any key.
class THideDialog : public QDialog {
public:
    static constexpr int textId = 101;

    THideDialog(QWidget* parent, const QString& caption);
    QString text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* text_;
};

}  // namespace movalt::qtui
