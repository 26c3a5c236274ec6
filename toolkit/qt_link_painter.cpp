#include "toolkit/qt_link_painter.h"

#include <QPen>
#include <QRect>

namespace movalt::toolkit {

void QtLinkPainter::setPen(data::LinkColour colour, int32_t width)
{
    painter_.setPen(QPen(QColor(colour.red, colour.green, colour.blue), width, Qt::SolidLine));
}

void QtLinkPainter::moveTo(TPoint point)
{
    current_ = QPoint(point.x, point.y);
}

void QtLinkPainter::lineTo(TPoint point)
{
    const QPoint to(point.x, point.y);
    painter_.drawLine(current_, to);
    current_ = to;
}

void QtLinkPainter::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // The box ends before right and bottom, as the outline is drawn inside it.
    painter_.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

}  // namespace movalt::toolkit
