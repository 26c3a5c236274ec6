#pragma once

#include <functional>

#include <QWidget>

class QToolButton;

namespace movalt::skorva {

// The two arrows beside a number field: each press steps the field's position by one.
class UpDownButtons : public QWidget {
public:
    // step(+1) or step(-1) on each press (repeated while held).
    UpDownButtons(QWidget* parent, std::function<void(int)> step);
    QToolButton* up() const { return up_; }
    QToolButton* down() const { return down_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace movalt::skorva
