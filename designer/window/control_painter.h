#pragma once

#include "designer/core/controls.h"

#include <functional>

#include <QFont>
#include <QImage>
#include <QPalette>

class QPainter;

namespace movalt::designer {

// What drawing a control needs beyond the control: the window's font and colours, the system
// sizes the drawings follow, and the pictures of the image controls, which are loaded elsewhere
// so that a paint never touches a file.
struct PaintContext {
    QFont font;
    QPalette palette;
    int scrollBarWidth = 16;
    int borderWidth = 1;
    // The picture loaded for an image control; null when it has none.
    std::function<const QImage*(const TMyControl&)> pictureOf;
};

// The dialog's surface: the grid dots when its grid is shown.
void paintDialog(QPainter& painter, const TMyDialog& dialog, const QRect& area);

// A control as it looks at design time, with its selection mark when it is selected.
void paintControl(QPainter& painter, const TMyControl& control, const PaintContext& context);

}  // namespace movalt::designer
