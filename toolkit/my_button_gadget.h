#pragma once

#include <QToolButton>

namespace movalt::toolkit {

// A flat tool-bar button: its border shows only while the mouse is over it (raised) or while it is
// pressed or down (sunken). Put it in a QToolBar with addWidget; it triggers its command id's
// action when one is given with setDefaultAction.
class TMyButtonGadget : public QToolButton {
public:
    enum Type { Command, Exclusive, NonExclusive, SemiExclusive, RepeatCmd };
    enum State { Up, Down, Indeterminate };

    // The glyph, the command id (the object name is "cmd-<id>"), how it behaves, whether it is
    // enabled, and its first state. With repeat a held button repeats its command.
    TMyButtonGadget(const QIcon& glyph, int id, Type type = Command, bool enabled = true, State state = Up,
                    bool repeat = false);

    int id() const { return id_; }
    // The mouse is over the button.
    bool isHot() const { return underMouse(); }
    State state() const;
    void setState(State state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int id_;
    bool indeterminate_ = false;
};

}  // namespace movalt::toolkit
