/*
 * Makes the document windows of the MDI area, new or filled from a file, and looks them up again.
 * Both ways go through makeWindow, which numbers the window and announces it before it is filled.
 * The lookups cast the area's subwindows, so one of another type is passed over.
 */
#include "designer/app/my_mdi_client.h"

#include "designer/window/my_mdi_child.h"
#include "platform/message_box.h"
#include "platform/ui_services.h"

namespace movalt::designer {

TMyMDIChild* TMyMDIClient::makeWindow()
{
    ++count_;
    const QString title = QString::fromStdString(messageWith(Text::DialogNumber, std::to_string(count_)));
    auto* window = new TMyMDIChild(*this, title, placement);
    // The listener connects its signals here, in time to hear what showing the window sets off.
    if (onWindowMade) onWindowMade(*window);
    window->show();
    return window;
}

TMyMDIChild* TMyMDIClient::newDocument()
{
    TMyMDIChild* window = makeWindow();
    window->run(CommandId::DialogProperties);
    return window;
}

TMyMDIChild* TMyMDIClient::openDocument(const std::string& path)
{
    TMyMDIChild* window = makeWindow();
    std::string error;
    if (!window->readFile(path, error)) {
        // The reader's message starts with what the read-error message says; only its reason is added.
        const size_t reason = error.find(">: ");
        // From "<a.pnk>: bad header" only "bad header" is kept, 3 being the length of the mark; a
        // message without the mark is shown whole.
        const std::string why = reason == std::string::npos ? error : error.substr(reason + 3);
        platform::ui().messageBox(messageWith(Text::ReadError, path) + "\n" + why, message(Text::Error),
                                  platform::mb::Ok | platform::mb::IconWarning, nullptr);
        return nullptr;
    }
    window->canvas()->setFocus();
    return window;
}

TMyMDIChild* TMyMDIClient::activeDocument() const
{
    return dynamic_cast<TMyMDIChild*>(activeSubWindow());
}

std::vector<TMyMDIChild*> TMyMDIClient::documents() const
{
    std::vector<TMyMDIChild*> windows;
    for (QMdiSubWindow* window : subWindowList())
        if (auto* document = dynamic_cast<TMyMDIChild*>(window)) windows.push_back(document);
    return windows;
}

}  // namespace movalt::designer
