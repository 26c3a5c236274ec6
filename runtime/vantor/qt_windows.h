#pragma once

#include <memory>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>

#include "qt/qt_ui_services.h"
#include "qt/text_pane.h"
#include "runtime/vantor/program_windows.h"

namespace movalt::vantor {

// The output window: a read-only pane filling a sizable dialog. Closing it unregisters the pane, so
// the script's further output goes nowhere.
class OutputDialog : public QDialog {
public:
    explicit OutputDialog(QWidget* parent);
    ~OutputDialog() override;
    qtui::TextPane& pane() { return *pane_; }

protected:
    void done(int result) override;

private:
    qtui::TextPane* pane_;
};

// The windowed run: a hidden main frame that the script may show, and the output window that the
// engine opens (8005) and closes (8006).
class QtWindows : public ProgramWindows {
public:
    QtWindows(int& argc, char** argv);
    ~QtWindows() override;

    void scriptStarting(const std::string& caption) override;
    void scriptEnded() override;

private:
    void onCommand(int command);
    void openOutputWindow();
    void closeOutputWindow();

    QApplication application_;
    QMainWindow frame_;
    qtui::QtUiServices ui_;
    std::unique_ptr<OutputDialog> output_;
};

}  // namespace movalt::vantor
