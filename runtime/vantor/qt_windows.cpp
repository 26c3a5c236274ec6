/*
 * Runs the script with Qt windows. Commands reach onCommand through the handler set on ui_, and it
 * opens or closes the output dialog. The engine's registered pane is the shared state: opening
 * registers the dialog's pane, and closing the dialog by any route unregisters it.
 */
#include "runtime/vantor/qt_windows.h"

#include <QVBoxLayout>

#include "engine/output_window.h"
#include "runtime/vantor/shell_texts.h"
#include "runtime/vantor/windows_module.h"

namespace movalt::vantor {

OutputDialog::OutputDialog(QWidget* parent) : QDialog(parent), pane_(new qtui::TextPane(this))
{
    setWindowTitle("Movalt Output");
    setSizeGripEnabled(true);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    pane_->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(pane_);
    resize(430, 390);
}

OutputDialog::~OutputDialog()
{
    // The pane is a child widget and dies with the dialog, so the engine must not keep its
    // address.
    SetOutputWindow(nullptr, -1);
}

void OutputDialog::done(int result)
{
    // QDialog brings accept, reject and the user's close of a visible dialog here, so each of them
    // unregisters the pane.
    SetOutputWindow(nullptr, -1);
    QDialog::done(result);
}

// Qt needs the QApplication before any widget, hence application_ is declared ahead of frame_. It
// keeps referring to argc, which must outlive this object.
QtWindows::QtWindows(int& argc, char** argv) : application_(argc, argv), ui_(&frame_)
{
    qtui::keepNumbersInCLocale();
    frame_.setWindowTitle(QString::fromUtf8(GetShellText(0)));
    ui_.setCommandHandler([this](int command) { onCommand(command); });
    platform::installUi(&ui_);
    QApplication::processEvents();
}

QtWindows::~QtWindows()
{
    closeOutputWindow();
    platform::installUi(nullptr);
}

void QtWindows::scriptStarting(const std::string& caption)
{
    // The windowed run starts with no pane; one is registered when the script opens the window.
    SetOutputWindow(nullptr, -1);
    frame_.setWindowTitle(QString::fromStdString(caption));
    QApplication::processEvents();
}

void QtWindows::scriptEnded()
{
    QApplication::processEvents();
}

void QtWindows::onCommand(int command)
{
    if (command == CM_OUTPUT_OPEN) openOutputWindow();
    if (command == CM_OUTPUT_CLOSE) closeOutputWindow();
}

void QtWindows::openOutputWindow()
{
    if (GetOutput()) {
        ClearOutput();
        return;
    }
    // With no pane registered, output_ may still hold a dialog the user closed; it is dropped
    // before a new one is made.
    closeOutputWindow();
    output_ = std::make_unique<OutputDialog>(&frame_);
    if (*GetOutTitle()) output_->setWindowTitle(QString::fromUtf8(GetOutTitle()));
    output_->show();
    SetOutputWindow(&output_->pane(), -1);
}

void QtWindows::closeOutputWindow()
{
    if (!output_) return;
    output_->reject();
    output_.reset();
    SetOutputWindow(nullptr, -1);
}

}  // namespace movalt::vantor

extern "C" __attribute__((visibility("default"))) movalt::vantor::ProgramWindows* vantorOpenWindows(int* argc,
                                                                                                      char** argv)
{
    // The caller owns the returned object.
    return new movalt::vantor::QtWindows(*argc, argv);
}
