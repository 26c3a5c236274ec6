#pragma once

#include <QToolBar>

namespace movalt::ide {

class CommandRegistry;

// The main window's tool bar: flat buttons for the commands, etched separators between groups.
// Its window id is 32041, the command that shows and hides it.
//
// Hint mode 1 shows a button's hint in the status bar when the pointer enters it; mode 2 also
// shows its tool tip.
class MainToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit MainToolBar(const CommandRegistry& commands, QWidget* parent = nullptr);

    int hintMode() const { return hintMode_; }
    void setHintMode(int mode) { hintMode_ = mode; }
    // Lays the separators across the bar's direction.
    void setVerticalLayout(bool vertical);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int hintMode_ = 1;
};

}  // namespace movalt::ide
