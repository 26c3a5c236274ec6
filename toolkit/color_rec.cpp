/*
 * Paints a colour swatch that keeps two colours: color_, the chosen one, and shown_, the one on
 * screen. Blinking changes only shown_, through the timer and blink_, while UpDateColor sets both.
 * Given a label as anchor, the swatch copies its geometry and follows it through an event filter.
 */
#include "toolkit/color_rec.h"

#include <algorithm>
#include <cmath>

#include <QColorDialog>
#include <QEvent>
#include <QPainter>

namespace movalt::toolkit {

namespace {

// The custom colours of the colour dialog start as a grey ramp, once per process; what the user
// puts there stays for the next dialogs.
void fillCustomColorsOnce()
{
    static bool filled = false;
    if (filled) return;
    filled = true;
    QColorDialog::setCustomColor(0, fromColorRef(0x010101));
    // Entries 1 to 15 run from 0x101010 to 0xF0F0F0.
    for (int n = 1; n < 16; ++n) QColorDialog::setCustomColor(n, fromColorRef(0x101010u * static_cast<unsigned>(n)));
}

}  // namespace

TColorRec::TColorRec(QWidget* parent, TColor color, int x, int y, int width, int height) : QWidget(parent)
{
    init(color, -1);
    setGeometry(x, y, width, height);
}

TColorRec::TColorRec(QWidget* parent, TColor color, int resourceId) : QWidget(parent)
{
    init(color, resourceId);
}

TColorRec::TColorRec(QWidget* parent, TColor color, QLabel* anchor) : QWidget(parent), anchor_(anchor)
{
    init(color, -1);
    setGeometry(1, 1, 1, 1);
    if (anchor_) {
        anchor_->installEventFilter(this);
        // Geometry is relative to the parent widget, so the swatch covers the label only when both
        // have the same parent.
        setGeometry(anchor_->geometry());
    }
}

void TColorRec::init(TColor color, int id)
{
    // An id of -1 means no resource id, and the object then stays unnamed.
    if (id != -1) setObjectName(QStringLiteral("ctl-%1").arg(id));
    color_ = shown_ = color;
    timer_.setInterval(blinkPeriodMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { blinkStep(); });
}

void TColorRec::UpDateColor(TColor color, bool repaint)
{
    color_ = shown_ = color;
    // repaint() draws before returning, while update() only queues a paint event.
    if (repaint)
        this->repaint();
    else
        update();
}

bool TColorRec::EnableWindow(bool enable)
{
    // The result tells whether the widget was disabled before the call, as with the Win32 function
    // of the same name.
    const bool wasDisabled = !isEnabled();
    update();
    setEnabled(enable);
    return wasDisabled;
}

// The argument is both the initial selection and the result; cancelling leaves it unchanged.
bool TColorRec::GetColor(TColor& color)
{
    fillCustomColorsOnce();
    QColorDialog dialog(fromColorRef(color), this);
    if (dialog.exec() != QDialog::Accepted) return false;
    color = toColorRef(dialog.selectedColor());
    return true;
}

void TColorRec::CmChangeColor()
{
    TColor chosen = color_;
    if (GetColor(chosen)) UpDateColor(chosen, true);
}

void TColorRec::GetRVB(float* rgb) const
{
    // Reads the chosen colour, not the blinking one, with red first from the lowest byte.
    for (int i = 0; i < 3; ++i) rgb[i] = static_cast<float>((color_ >> (8 * i)) & 0xFF) * (1.0f / 255.0f);
}

void TColorRec::SetRVB(const float* rgb)
{
    TColor color = 0;
    for (int i = 0; i < 3; ++i) {
        // Outside 0..1 (or NaN) the component stays at its limit instead of wrapping round.
        const float scaled = std::isnan(rgb[i]) ? 0.0f : std::clamp(rgb[i], 0.0f, 1.0f) * 255.0f;
        // The cast truncates: 0.5 gives 127.5 and is stored as 127.
        color |= static_cast<TColor>(scaled) << (8 * i);
    }
    UpDateColor(color, true);
}

void TColorRec::SetDelta(int red, int green, int blue)
{
    timer_.stop();
    const bool blinks = blink_.start(color_, {red, green, blue});
    // The first blink colour appears at once instead of after a timer period.
    shown_ = blink_.shownColor();
    update();
    if (blinks) timer_.start();
}

// Pauses or resumes: the amplitudes and offsets in blink_ are kept, so a later true continues from
// where the blinking stopped.
void TColorRec::SetDelta(bool blink)
{
    timer_.stop();
    if (blink) {
        timer_.start();
        return;
    }
    shown_ = color_;
    update();
}

void TColorRec::blinkStep()
{
    // The timer keeps running while the widget is disabled, but the offsets stand still until it
    // is enabled again.
    if (!isEnabled()) return;
    blink_.step();
    shown_ = blink_.shownColor();
    update();
}

void TColorRec::showEvent(QShowEvent* event)
{
    if (anchor_) setGeometry(anchor_->geometry());
    QWidget::showEvent(event);
}

bool TColorRec::eventFilter(QObject* watched, QEvent* event)
{
    // The label's events are only observed here, so it still handles its own moves and resizes.
    if (watched == anchor_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        setGeometry(anchor_->geometry());
    return QWidget::eventFilter(watched, event);
}

void TColorRec::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!isEnabled()) {
        painter.fillRect(rect(), palette().color(QPalette::Button));
        return;
    }
    painter.fillRect(rect(), fromColorRef(shown_));
    painter.setPen(Qt::black);
    // A one-pixel outline drawn by drawRect reaches one pixel beyond the rectangle's width and
    // height, so without the reduction its right and bottom edges would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace movalt::toolkit
