#include "toolkit/my_separator_gadget.h"

#include <QPainter>

#include "toolkit/tool_direction.h"

namespace movalt::toolkit {

TMySeparatorGadget::TMySeparatorGadget(int width, int height, int id)
    : size_(width == 0 ? 4 * sizingFrameWidth : width, height == 0 ? defaultHeight : height)
{
    if (id != 0) setObjectName(QStringLiteral("cmd-%1").arg(id));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(size_);
}

void TMySeparatorGadget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    if (toolDirection()) {
        painter.setPen(light);
        painter.drawLine(w / 2 - 1, 0, w / 2 - 1, h);
        painter.setPen(dark);
        painter.drawLine(w / 2 + 1, 0, w / 2 + 1, h);
    } else {
        painter.setPen(light);
        painter.drawLine(0, h / 2 - 1, w, h / 2 - 1);
        painter.setPen(dark);
        painter.drawLine(0, h / 2 + 1, w, h / 2 + 1);
    }
}

}  // namespace movalt::toolkit
