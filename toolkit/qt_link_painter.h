#pragma once

#include <QPainter>
#include <QPoint>

#include "data/link_painter.h"

namespace movalt::toolkit {

// Draws the marker links of a trial (TStructure::DrawLinks) with a QPainter. Marks are outlined
// with the pen and filled with whatever brush the painter holds.
class QtLinkPainter : public data::LinkPainter {
public:
    explicit QtLinkPainter(QPainter& painter) : painter_(painter) {}

    void setPen(data::LinkColour colour, int32_t width) override;
    void moveTo(TPoint point) override;
    void lineTo(TPoint point) override;
    void ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

private:
    QPainter& painter_;
    QPoint current_;
};

}  // namespace movalt::toolkit
