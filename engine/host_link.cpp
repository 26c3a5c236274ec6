#include "engine/host_link.h"

#include <string>

#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui_services.h"

using movalt::platform::HostApplication;
using movalt::platform::ui;

namespace {
HostApplication* application = nullptr;
}

HostApplication* GetAppPointer()
{
    return application;
}

namespace movalt::engine {

void setApplication(HostApplication* app)
{
    application = app;
}

void sendHostCommand(int command)
{
    if (!application) return;
    ui().hostCommand(command);
    ui().pumpMessages();
}

}  // namespace movalt::engine

int MyMessageBox(const char* text, const char* caption, unsigned type)
{
    return ui().messageBox(text ? text : "", caption ? caption : "",
                           type | movalt::platform::mb::Topmost, application);
}

bool GetUserString(char* buffer, const char* title, int size)
{
    if (!application || !buffer || size <= 0) return false;
    std::string value(movalt::platform::boundedText(buffer, size - 1));
    const bool confirmed = ui().askString(value, title ? title : "", size - 1, application);
    if (!confirmed) return true;
    movalt::platform::copyBounded(buffer, static_cast<size_t>(size), value);
    return false;
}

void SetWindowState(int showCommand)
{
    if (!application) return;
    ui().showMainWindow(showCommand);
    ui().pumpMessages();
}

void ShowWindow() { SetWindowState(5); }
void HideWindow() { SetWindowState(0); }
void RestoreWindow() { SetWindowState(9); }
void MaximizeWindow() { SetWindowState(3); }
void MinimizeWindow() { SetWindowState(6); }
