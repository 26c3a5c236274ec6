#pragma once

#include <functional>

#include "platform/ui_services.h"
#include "qt/script_pointer.h"

class QValidator;
class QWidget;

namespace movalt::qtui {

// The user services of the Qt programs: real boxes, dialogs and the progress window, owned by the
// host's main window when the engine asks for an owned one.
class QtUiServices : public platform::UiServices {
public:
    explicit QtUiServices(QWidget* mainWindow = nullptr);

    void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }
    QWidget* mainWindow() const { return mainWindow_; }
    // What the host does with the commands the engine sends to its main window.
    void setCommandHandler(std::function<void(int)> handler) { onCommand_ = std::move(handler); }

    int messageBox(std::string_view text, std::string_view caption, unsigned type,
                   platform::HostApplication* owner) override;
    bool askString(std::string& value, std::string_view title, int maxLength,
                   platform::HostApplication* owner) override;
    bool askPromptedString(std::string& value, std::string_view title, std::string_view prompt,
                           int maxLength, platform::HostApplication* owner) override;
    bool askRestrictedString(std::string& value, std::string_view title, int maxLength, std::string_view allowed,
                             platform::HostApplication* owner) override;
    void pause(std::string_view caption, platform::HostApplication* owner) override;
    void pumpMessages() override;
    void pumpMessagesWhenDue() override;
    void hostCommand(int command) override;
    void showMainWindow(int showCommand) override;
    bool setClipboardText(std::string_view text) override;
    // Works the event loop without spinning until released; gives up when the last window closes
    // or the application is about to quit, as nothing can release the engine then.
    bool waitUntil(const std::function<bool()>& released) override;
    int debugStepBar(platform::HostApplication* owner) override;
    bool debugOptions(std::array<bool, 6>& options, platform::HostApplication* owner) override;
    std::unique_ptr<platform::ProgressView> createProgressView(platform::HostApplication* app) override;
    platform::ScreenPoint pointerPosition() override;
    // False where the display server does not let programs move the pointer.
    bool movePointer(platform::ScreenPoint to) override;
    void showPointer(bool visible) override { pointer_.setVisible(visible); }
    void setPointerShape(platform::PointerShape shape) override { pointer_.setShape(shape); }
    bool chooseFiles(platform::FileChoice& choice, platform::HostApplication* owner) override;
    bool openUrl(std::string_view target) override;

private:
    QWidget* ownerWindow(platform::HostApplication* owner) const;
    // The input dialog of the questions; validator (or none) decides what the entry takes.
    bool askInDialog(std::string& value, std::string_view title, std::string_view prompt, int maxLength,
                     const QValidator* validator, platform::HostApplication* owner);

    QWidget* mainWindow_;
    std::function<void(int)> onCommand_;
    ScriptPointer pointer_;
};

// Qt sets the process locale from the environment; numbers must still read and print with a
// point. Every Qt program calls this right after creating its QApplication.
void keepNumbersInCLocale();

}  // namespace movalt::qtui
