#pragma once

class QColor;
class QPainter;
class QRect;

namespace movalt::toolkit {

// A solid rectangle (x, y) - (x + cx, y + cy); nothing without a painter.
void FillSolidRect(QPainter* painter, int x, int y, int cx, int cy, const QColor& colour);

// A one-pixel 3-D frame: the top row and left column (each one pixel short) in topLeft, the right
// column and bottom row in full in bottomRight; nothing without a painter.
void Draw3dRect(QPainter* painter, int x, int y, int cx, int cy, const QColor& topLeft,
                const QColor& bottomRight);
void Draw3dRect(QPainter* painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight);

}  // namespace movalt::toolkit
