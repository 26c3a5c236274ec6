#include "extensions/skorva/dialog_runner.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QPointer>

#include "extensions/skorva/dialog_view.h"
#include "extensions/skorva/test_actions.h"
#include "platform/folders.h"

namespace movalt::skorva {

namespace {

bool& ownApplication()
{
    static bool own = false;
    return own;
}

// Test actions in a console run need windows that nobody sees: an offscreen application, made once
// and kept for the life of the process, as Qt requires.
void makeOffscreenApplication()
{
    static int argc = 3;
    static char name[] = "skorva";
    static char platformOption[] = "-platform";
    static char platformName[] = "offscreen";
    static char* argv[] = {name, platformOption, platformName, nullptr};
    // Qt wants a private runtime folder, and says so on standard error when there is none.
    if (!std::getenv("XDG_RUNTIME_DIR"))
        if (const auto folder = platform::privateTemporaryFolder()) setenv("XDG_RUNTIME_DIR", folder->c_str(), 0);
    new QApplication(argc, argv);
    // Qt took the locale from the environment; script numbers keep their point.
    std::setlocale(LC_NUMERIC, "C");
    ownApplication() = true;
}

// A window of an earlier run goes before a new one is made.
void closeEarlierWindow(UserDialog& dialog)
{
    if (DialogWindow* window = dialog.window()) {
        dialog.setWindow(nullptr);
        window->modelGone();
    }
}

}  // namespace

bool windowsAvailable()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return true;
    if (QCoreApplication::instance() || !testActionsRequested()) return false;
    makeOffscreenApplication();
    return true;
}

bool interactive()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && !ownApplication();
}

int32_t runModal(const std::shared_ptr<UserDialog>& dialog)
{
    dialog->setResult(resultClosed);
    if (!windowsAvailable()) {
        dialog->setUp();
        dialog->cancelPressed();
        std::fprintf(stderr, "skorva: no display: dialog \"%s\" not shown, Cancel\n", dialog->title().c_str());
        std::fflush(stderr);
        return dialog->result();
    }
    closeEarlierWindow(*dialog);
    QPointer<DialogView> view = new DialogView(dialog, true);
    if (auto* container = dynamic_cast<UserContainer*>(dialog.get())) container->startRun();
    if (testActionsRequested()) playActions(view);
    view->exec();
    // The window of a modal run never outlives it: the next run makes a new one.
    delete view.data();
    return dialog->result();
}

void showModeless(const std::shared_ptr<UserDialog>& dialog)
{
    dialog->setResult(resultClosed);
    if (!windowsAvailable()) {
        dialog->setUp();
        return;
    }
    if (dialog->window()) {
        dialog->window()->showCommand(5);
        return;
    }
    auto* view = new DialogView(dialog, false);
    view->show();
    view->activateWindow();
}

}  // namespace movalt::skorva
