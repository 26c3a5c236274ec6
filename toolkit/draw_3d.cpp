/*
 * Paints solid rectangles and, from four strips of them, one-pixel 3-D frames. The QRect overload
 * passes its numbers on to the other one.
 */
#include "toolkit/draw_3d.h"

#include <QPainter>

namespace movalt::toolkit {

void FillSolidRect(QPainter* painter, int x, int y, int cx, int cy, const QColor& colour)
{
    // Strips of no length end here too: in a 1 by 1 frame both topLeft strips are empty and only
    // the bottomRight pixel is painted.
    if (painter == nullptr || cx <= 0 || cy <= 0)
        return;
    painter->fillRect(QRect(x, y, cx, cy), colour);
}

void Draw3dRect(QPainter* painter, int x, int y, int cx, int cy, const QColor& topLeft,
                const QColor& bottomRight)
{
    FillSolidRect(painter, x, y, cx - 1, 1, topLeft);
    FillSolidRect(painter, x, y, 1, cy - 1, topLeft);
    FillSolidRect(painter, x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(painter, x, y + cy - 1, cx, 1, bottomRight);
}

void Draw3dRect(QPainter* painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    Draw3dRect(painter, rect.left(), rect.top(), rect.width(), rect.height(), topLeft, bottomRight);
}

}  // namespace movalt::toolkit
