/*
 * Draws the design-time look of a dialog's grid and of single controls with a QPainter. For a
 * control, paintControl saves the painter, runs a short-lived KindPainter and restores the
 * painter, so the drawing methods may change pen, brush and font freely. KindPainter::paint picks
 * a method by the control's type code, and that method casts the control to the matching class
 * without a check. Selection shows twice: in the red that ink() returns for text, and in a mark
 * painted after the control's own shapes.
 */
#include "designer/window/control_painter.h"

#include "designer/core/design_geometry.h"

#include <algorithm>

#include <QPainter>
#include <qdrawutil.h>

namespace movalt::designer {

namespace {

const QColor kLightRed(255, 0, 0);
const QColor kLightBlue(0, 0, 255);

// QRect's right() and bottom() name the last pixel inside, not the edge after it: x 10 with width
// 100 gives right() 109. That is why the code below adds 1 before it subtracts sizes from them.
QRect rectOf(const DesignRect& r) { return QRect(r.x, r.y, r.w, r.h); }

// A control without a caption gives an empty string. The bytes are read as UTF-8.
QString captionOf(const TMyControl& control) { return QString::fromStdString(control.caption.value_or("")); }

// One painting of one control: the colours, the font's sizes and the shapes every kind shares.
class KindPainter {
public:
    // Holds references to all three arguments, so it must not outlive the call that made it. The
    // metrics come from the same font that is set on the painter, which keeps measured and drawn
    // text in step.
    KindPainter(QPainter& painter, const TMyControl& control, const PaintContext& context)
        : p_(painter), c_(control), ctx_(context), r_(rectOf(control.rect)), metrics_(context.font)
    {
        p_.setFont(ctx_.font);
        p_.setBackgroundMode(Qt::TransparentMode);
    }

    // An unknown type code ends in base(), which draws its own red outline when selected, and
    // returns before the common mark is added.
    void paint()
    {
        switch (c_.type) {
        case kButton: button(); break;
        case kCheckBox: checkBox(); break;
        case kRadio: radio(); break;
        case kGroupBox: groupBox(); break;
        case kStatic: staticText(); break;
        case kEdit: edit(); break;
        case kListBox: listBox(); break;
        case kComboBox: comboBox(); break;
        case kNumber: number(); break;
        case kSlider: slider(); break;
        case kGauge: gauge(); break;
        case kUrl: url(); break;
        case kDeco: decoration(); break;
        case kImage: image(); break;
        case kMovie: movie(); break;
        default: base(); return;
        }
        // Comes after the control's own drawing so that the mark lies on top of it.
        if (c_.selected) selectionMark();
    }

private:
    QColor face() const { return ctx_.palette.color(QPalette::Button); }
    QColor ink() const { return c_.selected ? kLightRed : ctx_.palette.color(QPalette::ButtonText); }
    int textHeight() const { return metrics_.height(); }

    // Text whose top left is (x, y).
    void text(int x, int y, const QString& s, const QColor& colour)
    {
        p_.setPen(colour);
        // drawText takes the baseline, so the ascent is added to get there from the top of the
        // text.
        p_.drawText(QPoint(x, y + metrics_.ascent()), s);
    }

    void base()
    {
        p_.fillRect(r_, face());
        if (c_.selected) {
            p_.setPen(kLightRed);
            p_.setBrush(Qt::NoBrush);
            // With a one-pixel pen drawRect covers one pixel more than the given width and height.
            // Taking 1 off both keeps the outline inside: a control 100 wide is drawn with 99 and
            // covers 100 pixels.
            p_.drawRect(r_.adjusted(0, 0, -1, -1));
        }
    }

    void selectionMark()
    {
        // The qualified name is needed: this member hides the free function of the same name,
        // which works out the frame and the handle.
        const SelectionMark mark = designer::selectionMark(c_);
        const QRect frame = rectOf(mark.frame);
        p_.setBrush(Qt::NoBrush);
        p_.setPen(QPen(kLightRed, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // The pen is 2 wide and centred on its path, so moving the path in by 1 on all sides keeps
        // the whole stroke within the frame. The square cap and mitred join keep the corners
        // sharp.
        p_.drawRect(QRectF(frame).adjusted(1, 1, -1, -1));
        p_.fillRect(rectOf(mark.handle), kLightRed);
    }

    // The panel's border is 2 pixels thick, which is where the insets of 2 for scroll bars, arrows
    // and the clipped edit text come from.
    void sunkenBox(const QRect& box)
    {
        QBrush white(Qt::white);
        qDrawWinPanel(&p_, box, ctx_.palette, true, &white);
    }

    // An arrow box of a scroll bar: a raised square with a small triangle pointing its way.
    void arrowBox(const QRect& box, Qt::ArrowType direction)
    {
        QBrush fill(face());
        qDrawWinButton(&p_, box, ctx_.palette, false, &fill);
        const QPointF c = QRectF(box).center();
        // s is half the triangle's base and also its full height, scaled to the shorter side and
        // at least 1. A box of 16 by 16 gives 3.2, so a triangle 6.4 across and 3.2 high.
        const qreal s = std::max(1.0, std::min(box.width(), box.height()) / 5.0);
        QPolygonF triangle;
        switch (direction) {
        case Qt::UpArrow: triangle << QPointF(c.x() - s, c.y() + s / 2) << QPointF(c.x() + s, c.y() + s / 2) << QPointF(c.x(), c.y() - s / 2); break;
        case Qt::DownArrow: triangle << QPointF(c.x() - s, c.y() - s / 2) << QPointF(c.x() + s, c.y() - s / 2) << QPointF(c.x(), c.y() + s / 2); break;
        case Qt::LeftArrow: triangle << QPointF(c.x() + s / 2, c.y() - s) << QPointF(c.x() + s / 2, c.y() + s) << QPointF(c.x() - s / 2, c.y()); break;
        default: triangle << QPointF(c.x() - s / 2, c.y() - s) << QPointF(c.x() - s / 2, c.y() + s) << QPointF(c.x() + s / 2, c.y()); break;
        }
        p_.setPen(Qt::NoPen);
        p_.setBrush(ctx_.palette.color(QPalette::ButtonText));
        p_.drawPolygon(triangle);
        // Clears the fill so that shapes drawn afterwards by the caller are not filled by
        // accident.
        p_.setBrush(Qt::NoBrush);
    }

    // A scroll bar along the right edge of box (vertical) or its bottom edge; shortened leaves
    // the corner where the other bar ends.
    void scrollBar(const QRect& box, bool shortened, Qt::Orientation orientation)
    {
        const int sb = ctx_.scrollBarWidth;
        const bool vertical = orientation == Qt::Vertical;
        // Puts the bar just inside the 2-pixel border. For a box at x 260, 100 wide, with bars of
        // 16, across is 359 + 1 - 2 - 16 = 342, so the bar covers 342 to 357 and the border keeps
        // 358 and 359.
        const int across = (vertical ? box.right() : box.bottom()) + 1 - 2 - sb;
        const int start = (vertical ? box.top() : box.left()) + 2;
        const int end = (vertical ? box.bottom() : box.right()) + 1 - 2 - (shortened ? sb : 0);
        // A box too short for the bar gets none. A shortened vertical bar of 16 in a box 20 high
        // has its end at y + 20 - 2 - 16 = y + 2, which equals its start.
        if (end <= start) return;
        auto part = [&](int from, int length) {
            return vertical ? QRect(across, from, sb, length) : QRect(from, across, length, sb);
        };
        const QRect track = part(start, end - start);
        p_.fillRect(track, QColor(192, 192, 192));
        p_.setPen(ctx_.palette.color(QPalette::Dark));
        p_.drawRect(track.adjusted(0, 0, -1, -1));
        // An arrow is as long as the bar is wide, but takes at most half of the length inside the
        // border, so small boxes get squat arrows.
        const int arrow = std::min(((vertical ? box.height() : box.width()) - 4) / 2, sb);
        arrowBox(part(start, arrow), vertical ? Qt::UpArrow : Qt::LeftArrow);
        arrowBox(part(end - arrow, arrow), vertical ? Qt::DownArrow : Qt::RightArrow);
    }

    void button()
    {
        QBrush fill(face());
        qDrawWinButton(&p_, r_, ctx_.palette, false, &fill);
        p_.setPen(ink());
        p_.drawText(r_, Qt::AlignCenter, captionOf(c_));
    }

    // The rectangle's x and y are the centre of the mark, not its top left corner: the box reaches
    // from 6 before to 6 after them. The caption starts 10 to the right and is centred on the same
    // height. Width and height play no part in the drawing.
    void checkBox()
    {
        const int x = c_.rect.x, y = c_.rect.y;
        QBrush white(Qt::white);
        qDrawWinButton(&p_, QRect(x - 6, y - 6, 12, 12), ctx_.palette, true, &white);
        text(x + 10, y - textHeight() / 2, captionOf(c_), ink());
        if (static_cast<const TMyCheckBox&>(c_).checked) {
            p_.setPen(QPen(ctx_.palette.color(QPalette::ButtonText), 2));
            p_.drawLine(x - 3, y - 3, x + 3, y + 3);
            p_.drawLine(x + 3, y - 3, x - 3, y + 3);
        }
    }

    // As with the check box, x and y are the centre of the circle. Antialiasing is on for the
    // circles alone and is switched off before the caption.
    void radio()
    {
        const int x = c_.rect.x, y = c_.rect.y;
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.setPen(QPen(ctx_.palette.color(QPalette::ButtonText), 1.5));
        p_.setBrush(Qt::white);
        p_.drawEllipse(QPointF(x, y), 5.25, 5.25);
        if (static_cast<const TMyRadio&>(c_).checked) {
            p_.setPen(Qt::NoPen);
            p_.setBrush(ctx_.palette.color(QPalette::ButtonText));
            p_.drawEllipse(QPointF(x, y), 2.5, 2.5);
        }
        p_.setBrush(Qt::NoBrush);
        p_.setRenderHint(QPainter::Antialiasing, false);
        text(x + 10, y - textHeight() / 2, captionOf(c_), ink());
    }

    void groupBox()
    {
        qDrawShadeRect(&p_, r_, ctx_.palette, true, 1);
        const QString caption = captionOf(c_);
        // Without a caption the top line stays unbroken.
        if (caption.isEmpty()) return;
        // The caption interrupts the top line.
        const QRect behind(c_.rect.x + 10, c_.rect.y - textHeight() / 2, metrics_.horizontalAdvance(caption),
                           textHeight());
        p_.fillRect(behind, ctx_.palette.color(QPalette::Window));
        text(behind.x(), behind.y(), caption, ink());
    }

    void staticText()
    {
        p_.fillRect(r_, face());
        // The offset moves the text down from the control's top; the 5 is a fixed left margin.
        text(c_.rect.x + 5, c_.rect.y + static_cast<const TMyStatic&>(c_).textOffset, captionOf(c_), ink());
    }

    void edit()
    {
        const auto& edit = static_cast<const TMyEdit&>(c_);
        sunkenBox(r_);
        // The clip keeps a long caption off the border. It is dropped again before the scroll
        // bars, which are painted later and so cover text that runs beneath them.
        p_.save();
        p_.setClipRect(r_.adjusted(2, 2, -2, -2));
        text(c_.rect.x + 5, c_.rect.y + edit.textOffset, captionOf(c_), ink());
        p_.restore();
        if (edit.multiLine) {
            // Both bars are shortened, which leaves the corner between them free.
            scrollBar(r_, true, Qt::Vertical);
            scrollBar(r_, true, Qt::Horizontal);
        }
    }

    void listBox()
    {
        sunkenBox(r_);
        scrollBar(r_, false, Qt::Vertical);
    }

    void comboBox()
    {
        // The field is as high as a line of text plus 8, or the whole control if that is less.
        // With text 15 high, a control of height 60 gets a field of 23 and, in style 0, a list of
        // 37 below it.
        const int boxHeight = std::min(r_.height(), textHeight() + 8);
        const QRect box(r_.x(), r_.y(), r_.width(), boxHeight);
        sunkenBox(box);
        if (static_cast<const TMyComboBox&>(c_).comboStyle == 0) {
            const QRect list(r_.x(), r_.y() + boxHeight, r_.width(), r_.height() - boxHeight);
            // The list's upper and lower borders take 4 pixels, so a lower box would have no
            // inside.
            if (list.height() > 4) {
                sunkenBox(list);
                scrollBar(list, false, Qt::Vertical);
            }
        } else {
            // The arrow takes the same columns as a vertical scroll bar would: right() - 1 - width
            // is right() + 1 - 2 - width.
            arrowBox(QRect(box.right() - 1 - ctx_.scrollBarWidth, box.y() + 2, ctx_.scrollBarWidth, box.height() - 4),
                     Qt::DownArrow);
        }
    }

    void number()
    {
        const auto& number = static_cast<const TMyNumber&>(c_);
        sunkenBox(r_);
        p_.setPen(ink());
        p_.drawText(r_, Qt::AlignCenter, QString::number(number.value));
        // The arrows stand outside the control's width, as the run-time field puts them.
        const int half = r_.height() / 2;
        arrowBox(QRect(r_.right() + 1, r_.y(), 15, half), Qt::UpArrow);
        // The lower arrow takes the odd pixel: a height of 21 is split into 10 and 11.
        arrowBox(QRect(r_.right() + 1, r_.y() + half, 15, r_.height() - half), Qt::DownArrow);
    }

    void slider()
    {
        const auto& slider = static_cast<const TMySlider&>(c_);
        p_.fillRect(r_, face());
        // Widened to 64 bits first, so that the difference of two extreme 32-bit limits cannot
        // overflow.
        const int64_t range = static_cast<int64_t>(slider.maximum) - slider.minimum;
        const int64_t step = range / 10;
        // One tick per tenth of the range, rounded down to whole units. A range of 100 gives step
        // 10 and 11 ticks; 25 gives step 2 and 13 ticks; below 10 the step is 0 and a single tick
        // is drawn, which also avoids dividing by zero.
        const int64_t ticks = step == 0 ? 1 : range / step + 1;
        // A position outside the limits is drawn at the nearer end. An empty or reversed range is
        // caught first, because clamp needs its lower bound not to exceed its upper one.
        const int64_t done = range <= 0 ? 0 : std::clamp<int64_t>(slider.position - int64_t{slider.minimum}, 0, range);
        const int thumbLength = 10;
        p_.setPen(ctx_.palette.color(QPalette::ButtonText));
        QRect thumb;
        if (slider.horizontal) {
            // The thumb's centre travels from half a thumb inside one end to half a thumb inside
            // the other, so the thumb stays within the control. At x 20 with width 150, left is 25
            // and length 140; position 20 in a range of 0 to 100 gives 25 + 28 = 53, and the thumb
            // covers 48 to 57.
            const int left = r_.x() + thumbLength / 2, length = std::max(1, r_.width() - thumbLength);
            const int trackY = r_.y() + std::min(8, r_.height() / 3);
            qDrawWinPanel(&p_, QRect(r_.x() + 2, trackY, r_.width() - 4, 4), ctx_.palette, true);
            for (int64_t k = 0; k < ticks; ++k) {
                const int tx = left + static_cast<int>(ticks == 1 ? 0 : k * length / (ticks - 1));
                // The first tick is longer than the rest. drawLine includes its end point, hence
                // the - 1.
                p_.drawLine(tx, trackY + 12, tx, trackY + 12 + (k == 0 ? 5 : 3) - 1);
            }
            const int at = left + static_cast<int>(range <= 0 ? 0 : done * length / range);
            thumb = QRect(at - thumbLength / 2, trackY - 6, thumbLength, 16);
        } else {
            // The upright slider uses the same sums along y, so the position grows downwards, and
            // its ticks stand on both sides of the track.
            const int top = r_.y() + thumbLength / 2, length = std::max(1, r_.height() - thumbLength);
            const int trackX = r_.x() + r_.width() / 2 - 2;
            qDrawWinPanel(&p_, QRect(trackX, r_.y() + 2, 4, r_.height() - 4), ctx_.palette, true);
            for (int64_t k = 0; k < ticks; ++k) {
                const int ty = top + static_cast<int>(ticks == 1 ? 0 : k * length / (ticks - 1));
                const int tick = k == 0 ? 5 : 3;
                p_.drawLine(trackX - 10, ty, trackX - 10 + tick - 1, ty);
                p_.drawLine(trackX + 13 - tick, ty, trackX + 12, ty);
            }
            const int at = top + static_cast<int>(range <= 0 ? 0 : done * length / range);
            thumb = QRect(trackX - 6, at - thumbLength / 2, 16, thumbLength);
        }
        QBrush fill(face());
        qDrawWinButton(&p_, thumb, ctx_.palette, false, &fill);
    }

    void gauge()
    {
        const auto& gauge = static_cast<const TMyGauge&>(c_);
        QBrush fill(face());
        qDrawWinButton(&p_, r_, ctx_.palette, true, &fill);
        const int b = ctx_.borderWidth;
        const QRect inner = r_.adjusted(2, 2, -2, -2);
        if (inner.width() <= 0 || inner.height() <= 0) return;
        const int across = gauge.horizontal ? inner.height() : inner.width();
        const int along = gauge.horizontal ? inner.width() : inner.height();
        // The block length follows the gauge's thickness. With 26 pixels across and a border of 1
        // it is ((52 - 4) / 3 + 2) / 2 = 9, and the gap below is 2.
        const int block = ((2 * across - 4 * b) / 3 + 2 * b) / 2;
        const int filled = gaugeFilledLength(gauge, along);
        const QColor highlight = ctx_.palette.color(QPalette::Highlight);
        auto part = [&](int from, int length) {
            // A horizontal gauge is measured from the left, an upright one from the bottom
            // upwards.
            return gauge.horizontal ? QRect(inner.x() + from, inner.y(), length, inner.height())
                                    : QRect(inner.x(), inner.bottom() + 1 - from - length, inner.width(), length);
        };
        // Must come before the loop: with a border width of 0 and 2 pixels across, both block and
        // gap are 0 and the loop would not advance.
        if (block <= 0) {
            p_.fillRect(part(0, filled), highlight);
            p_.setPen(ink());
            p_.drawText(inner, Qt::AlignCenter, positionText(gauge));
            return;
        }
        const int gap = 2 * b;
        // The last block is cut to what is left. A filled length of 40 with blocks of 9 and gaps
        // of 2 gives blocks at 0, 11, 22 and 33, the last one 7 long.
        for (int from = 0; from < filled; from += block + gap) p_.fillRect(part(from, std::min(block, filled - from)), highlight);
    }

    // The caption is a format for the position; only its "%d" and "%%" are taken, so that a
    // caption can never make the drawing read what it was not given.
    static QString positionText(const TMyGauge& gauge)
    {
        // A missing caption counts as "%d", while an empty one stays empty. For position 20, "%d
        // of 100%%" becomes "20 of 100%". A second "%d", or a percent sign before some other
        // character or at the end, is copied as it stands.
        const QString format = QString::fromStdString(gauge.caption.value_or("%d"));
        QString out;
        bool placed = false;
        for (qsizetype i = 0; i < format.size(); ++i) {
            if (format[i] == '%' && i + 1 < format.size()) {
                if (format[i + 1] == '%') { out += '%'; ++i; continue; }
                if (format[i + 1] == 'd' && !placed) { out += QString::number(gauge.position); placed = true; ++i; continue; }
            }
            out += format[i];
        }
        return out;
    }

    void url()
    {
        const QString caption = captionOf(c_);
        const int x = c_.rect.x + 5;
        const int half = textHeight() / 2;
        const QColor colour = c_.selected ? kLightRed : kLightBlue;
        text(x, c_.rect.y + half, caption, colour);
        // The text starts half a line below the top and is about two halves high, so this lies
        // just beneath it. With a text height of 16 the text fills y + 8 to y + 23 and the line is
        // at y + 25.
        const int underline = c_.rect.y + 3 * half + 1;
        p_.setPen(colour);
        p_.drawLine(x, underline, x + metrics_.horizontalAdvance(caption), underline);
    }

    // Kinds 0 and 1 are solid, 2 to 4 are outlines on the face colour, and 5 to 7 are sunken lines
    // and a frame. Kind 5 follows the top edge and 6 the left edge, so the size across the line
    // does not show. Other kinds fall back to base().
    void decoration()
    {
        const QColor grey(128, 128, 128);
        const int kind = static_cast<const TMyDeco&>(c_).decoKind;
        switch (kind) {
        case 0: p_.fillRect(r_, Qt::black); break;
        case 1: p_.fillRect(r_, grey); break;
        case 2:
        case 3:
        case 4:
            p_.fillRect(r_, face());
            p_.setPen(kind == 2 ? QColor(Qt::black) : kind == 3 ? grey : QColor(Qt::white));
            p_.setBrush(Qt::NoBrush);
            p_.drawRect(r_.adjusted(0, 0, -1, -1));
            break;
        case 5: qDrawShadeLine(&p_, r_.left(), r_.top(), r_.right(), r_.top(), ctx_.palette, true, 1); break;
        case 6: qDrawShadeLine(&p_, r_.left(), r_.top(), r_.left(), r_.bottom(), ctx_.palette, true, 1); break;
        case 7: qDrawShadeRect(&p_, r_, ctx_.palette, true, 1); break;
        default: base(); break;
        }
    }

    void image()
    {
        // The callback may be unset, and calling an empty std::function would throw, so it is
        // tested first. A missing or null picture leaves a white area.
        const QImage* picture = ctx_.pictureOf ? ctx_.pictureOf(c_) : nullptr;
        if (!picture || picture->isNull()) {
            p_.fillRect(r_, Qt::white);
            return;
        }
        // The picture is not scaled to the control: one that is larger is cut at the right and
        // bottom.
        p_.drawImage(r_.topLeft(), *picture, QRect(0, 0, r_.width(), r_.height()));
    }

    // No clip player stands in the window here: the place the clip takes is shown dark.
    void movie() { p_.fillRect(r_, QColor(64, 64, 64)); }

    QPainter& p_;
    const TMyControl& c_;
    const PaintContext& ctx_;
    QRect r_;
    QFontMetrics metrics_;
};

}  // namespace

void paintDialog(QPainter& painter, const TMyDialog& dialog, const QRect& area)
{
    // A step of 0 or less would keep the loops below from ending.
    if (!dialog.grid || dialog.gridStep <= 0) return;
    painter.setPen(Qt::black);
    const int step = dialog.gridStep;
    // Dots start one step in from the painter's origin; the area gives the limits by its width and
    // height alone. A width of 35 with step 10 has columns at 10, 20 and 30.
    for (int x = step; x < area.width(); x += step)
        for (int y = step; y < area.height(); y += step) painter.drawPoint(x, y);
}

void paintControl(QPainter& painter, const TMyControl& control, const PaintContext& context)
{
    painter.save();
    KindPainter(painter, control, context).paint();
    painter.restore();
}

}  // namespace movalt::designer
