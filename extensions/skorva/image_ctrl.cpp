/*
 * Keeps one picture and repaints it whenever setPicture replaces it.
 */
#include "extensions/skorva/image_ctrl.h"

#include <QPainter>

namespace movalt::skorva {

TImageCtrl::TImageCtrl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TImageCtrl::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void TImageCtrl::paintEvent(QPaintEvent*)
{
    if (picture_.isNull()) return;
    QPainter painter(this);
    // The control's rectangle selects the source area: a control 100 wide shows the picture's left
    // 100 pixels.
    painter.drawImage(QPoint(0, 0), picture_, rect());
}

}  // namespace movalt::skorva
