#pragma once

#include <memory>
#include <vector>

#include <QObject>

#include "extensions/skorva/user_dialog.h"

class QWidget;

namespace movalt::skorva {

// The widgets of one user dialog's controls, made in a window (the dialog's own, or a container's
// for a page) at the script's positions, each named "ctl-<command id>" (a number field's arrows
// "ctl-<id + 6000>"). What the user does goes to the dialog; what the script changes comes back.
class PageWidgets : public QObject, public DialogObserver {
public:
    PageWidgets(const std::shared_ptr<UserDialog>& dialog, QWidget* window);
    ~PageWidgets() override;

    // A container shows one page at a time; the controls the script hid stay hidden.
    void setShown(bool shown);
    void controlChanged(int32_t index) override;
    QWidget* widget(int32_t index) const { return widgets_[static_cast<size_t>(index)]; }

private:
    QWidget* make(int32_t index, QWidget* window);
    void refresh(int32_t index);
    void stepNumber(int32_t index, int step);
    // What the user did goes to the dialog, which lives until the event is over even when the
    // event deletes it.
    template <class Action>
    void act(Action action)
    {
        if (const auto dialog = dialog_.lock()) action(*dialog);
    }

    std::weak_ptr<UserDialog> dialog_;
    std::vector<QWidget*> widgets_;
    std::vector<QWidget*> upDowns_;
    bool shown_ = true;
};

}  // namespace movalt::skorva
