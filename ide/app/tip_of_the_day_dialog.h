#pragma once

#include <QDialog>

#include "ide/app/tips.h"

class QCheckBox;
class QLabel;

namespace movalt::ide {

// The tip of the day: a title and a text from the tips file, "Next tip", and whether to show it at
// start-up (written to the file at once).
class TTipOfTheDayDialog : public QDialog {
    Q_OBJECT
public:
    TTipOfTheDayDialog(const std::filesystem::path& tipsFile, QWidget* parent = nullptr);

    QString title() const;
    QString body() const;

private:
    void showNextTip();

    TipsFile tips_;
    QLabel* title_;
    QLabel* body_;
    QCheckBox* atStartup_;
};

}  // namespace movalt::ide
