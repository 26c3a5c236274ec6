/*
 * Paints a pixmap unscaled, either on a control with its own geometry and frame or over a label
 * whose geometry it copies. For a label it acts as the event filter that sees the moves and
 * resizes, and it reads the geometry again when shown. The pixmap is a raw pointer, deleted here
 * only when owned, so a borrowed one must stay alive while the control can paint it.
 */
#include "toolkit/bitmap_control.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

namespace movalt::toolkit {

TBitmapControl::TBitmapControl(QWidget* parent, int id, QPixmap* bitmap, int x, int y, int width, int height,
                               bool naturalSize, bool ownsBitmap, QLabel* anchor)
    : QWidget(parent),
      bitmap_(bitmap),
      naturalSize_(naturalSize),
      ownsBitmap_(ownsBitmap),
      paintSize_(width, height),
      anchor_(anchor)
{
    setObjectName(QStringLiteral("ctl-%1").arg(id));
    setFocusPolicy(Qt::NoFocus);
    setGeometry(x, y, width, height);
    if (anchor_) {
        anchor_->installEventFilter(this);
        followAnchor();
    }
}

TBitmapControl::~TBitmapControl()
{
    if (ownsBitmap_) delete bitmap_;
}

void TBitmapControl::SetImage(QPixmap* bitmap)
{
    // Setting the same pixmap again must not delete it, since it goes on being painted.
    if (ownsBitmap_ && bitmap != bitmap_) delete bitmap_;
    bitmap_ = bitmap;
}

void TBitmapControl::followAnchor()
{
    // geometry() is relative to the label's parent, so the control must have the same parent to
    // cover it.
    setGeometry(anchor_->geometry());
}

bool TBitmapControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == anchor_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) followAnchor();
    return QWidget::eventFilter(watched, event);
}

void TBitmapControl::showEvent(QShowEvent* event)
{
    // A hidden anchor reports no moves; its place is read again when the control appears.
    if (anchor_) followAnchor();
    QWidget::showEvent(event);
}

void TBitmapControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (bitmap_ && !bitmap_->isNull()) {
        if (naturalSize_)
            painter.drawPixmap(0, 0, *bitmap_);
        else
            painter.drawPixmap(QPoint(0, 0), *bitmap_, QRect(QPoint(0, 0), paintSize_));
    }
    if (!anchor_) PaintBorder(painter);
}

void TBitmapControl::PaintBorder(QPainter& painter)
{
    // Shadow above and to the left, light below and to the right: a sunken one-line frame.
    const int w = width();
    const int h = height();
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    // The strips meet without overlapping: at 10 by 5 they paint 10, 4, 9 and 3 pixels, the 26 of
    // the border.
    painter.fillRect(0, 0, w, 1, shadow);
    painter.fillRect(0, 1, 1, h - 1, shadow);
    painter.fillRect(1, h - 1, w - 1, 1, light);
    painter.fillRect(w - 1, 1, 1, h - 2, light);
}

}  // namespace movalt::toolkit
