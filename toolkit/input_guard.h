#pragma once

#include <QObject>

class QWidget;

namespace movalt::toolkit {

// While it lives, user input (mouse, keyboard, wheel, touch) reaches only the given window and
// its children; paint, timer and other events pass. Used where a computation lets the event loop
// run so that its own window stays responsive.
class InputGuard : public QObject {
public:
    explicit InputGuard(QWidget* allowed);
    ~InputGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* allowed_;
};

}  // namespace movalt::toolkit
