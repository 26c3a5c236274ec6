#pragma once

#include <QDialog>

class QToolButton;

namespace movalt::qtui {

// The debugger's step bar: four glyph buttons (101 step, 102 run to breakpoints, 103 run, 104 step
// and cancel). The dialog ends with the id of the button pressed, 0 when closed otherwise.
class TDebugDialog : public QDialog {
public:
    static constexpr int buttonIds[] = {101, 102, 103, 104};

    explicit TDebugDialog(QWidget* parent);
    QToolButton* button(int id) const;
};

}  // namespace movalt::qtui
