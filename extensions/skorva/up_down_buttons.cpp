/*
 * Places two arrow buttons one above the other and turns each click into a call of the step
 * function given at construction, +1 for up and -1 for down.
 */
#include "extensions/skorva/up_down_buttons.h"

#include <QToolButton>

namespace movalt::skorva {

UpDownButtons::UpDownButtons(QWidget* parent, std::function<void(int)> step)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        button->setAutoRepeat(true);
        // Pressing an arrow leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(7, 7));
    }
    connect(up_, &QToolButton::clicked, this, [step] { step(+1); });
    connect(down_, &QToolButton::clicked, this, [step] { step(-1); });
}

void UpDownButtons::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: height 21 gives 10 and 11.
    down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace movalt::skorva
