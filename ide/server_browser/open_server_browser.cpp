/*
 * Runs one modal browser per call around a static memory that the dialog's destructor refills for
 * the next call to start from.
 */
#include "ide/server_browser/open_server_browser.h"

#include "ide/server_browser/server_browser_dialog.h"

namespace movalt::ide {

QString openServerBrowser(QWidget* parent, std::function<void()> pasted)
{
    static ServerBrowserMemory memory;
    ServerBrowserDialog dialog(automation::ServerRegistry::standard(), memory, std::move(pasted), parent);
    dialog.exec();
    return dialog.pastedCode();
}

}  // namespace movalt::ide
