#pragma once

#include <functional>
#include <string>

namespace movalt::platform {

struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect&) const = default;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The window of the one progress dialog of the process. The gauge logic (captions, time estimate,
// saved position) is the same for every host; only this view differs between the Qt dialog, the
// console progress bar and the fakes of the tests.
class ProgressView {
public:
    virtual ~ProgressView() = default;

    // Creates the window; false when it could not be created.
    virtual bool create() = 0;
    virtual void show() = 0;
    virtual void setRange(int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual void setCaption(const std::string& caption) = 0;
    virtual void setLabel(const std::string& label) = 0;
    virtual void setCancelVisible(bool visible) = 0;
    // Handles at most one waiting event of the dialog (its Cancel button, keyboard navigation)
    // without letting the host's other windows take input.
    virtual void processOneMessage() = 0;

    // Windows on a screen remember where the user put them; a console bar has no place.
    virtual bool hasScreenPosition() const = 0;
    virtual WindowRect frame() const = 0;
    virtual WindowRect clientRect() const = 0;
    virtual void setFrame(const WindowRect& frame) = 0;
    virtual ScreenSize screenSize() const = 0;

    // Called by the view when the user presses Cancel.
    void setCancelHandler(std::function<void()> handler) { onCancel_ = std::move(handler); }

protected:
    void cancelPressed()
    {
        if (onCancel_) onCancel_();
    }

private:
    std::function<void()> onCancel_;
};

}  // namespace movalt::platform
