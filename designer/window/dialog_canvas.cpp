/*
 * Turns mouse and key events into changes of a DialogDocument and paints the result. A press fills
 * drag_ with a mode, an anchor and, for a move or resize, the rectangles at that moment; pointer
 * moves change only drag_ and the rubber band; the release hands over to finishPlacing, finishBand
 * or finishGeometry. Geometry, new controls and deletions reach the document as edits, while
 * selection flags are set on the controls directly. The document answers through documentChanged,
 * which schedules the repaint, and signals keep the owner and its property sheet informed.
 */
#include "designer/window/dialog_canvas.h"

#include "designer/core/document_edit.h"
#include "designer/window/control_painter.h"
#include "designer/window/design_edits.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QStyle>

namespace movalt::designer {

namespace {

TMyButton designButton(int32_t id, int32_t y, const std::string& caption)
{
    TMyButton button(id, {20, y, 70, 25});
    button.caption = caption;
    button.MakeName("dial");
    return button;
}

QFont windowFont()
{
    QFont font = QApplication::font();
    font.setPointSize(8);
    return font;
}

}  // namespace

DialogCanvas::DialogCanvas(DialogDocument& document, QWidget* parent)
    : QWidget(parent),
      document_(document),
      metrics_(windowFont()),
      ok_(designButton(1, 25, "Ok")),
      cancel_(designButton(2, 59, "Cancel"))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(false);
    setFont(windowFont());
    // Check boxes and radios take the room their caption needs, and texts sit half a line down,
    // as the window's font draws them; the generated library uses these sizes. They follow each
    // edit, not each paint, so that what is saved never depends on whether the window was drawn.
    document_.setTextMetrics(&metrics_);
    document_.addView(this);
    pictures_.update(document_);
}

DialogCanvas::~DialogCanvas()
{
    // The document holds the address of metrics_, a member of this canvas, so it must let go of
    // both pointers before the members are destroyed.
    document_.removeView(this);
    document_.setTextMetrics(nullptr);
}

void DialogCanvas::documentChanged(DocumentChange)
{
    pictures_.update(document_);
    update();
}

void DialogCanvas::setTool(int32_t type, int32_t decorationKind)
{
    tool_ = type;
    // A negative kind keeps the last one: setTool(0, -1) after a placement returns to the pointer
    // without losing the decoration kind, which duplicating also reads.
    if (decorationKind >= 0) decorationKind_ = decorationKind;
    setCursor(tool_ ? Qt::CrossCursor : Qt::ArrowCursor);
    emit toolChanged();
}

void DialogCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    PaintContext context;
    context.font = font();
    context.palette = palette();
    context.scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    context.pictureOf = [this](const TMyControl& control) { return pictures_.pictureOf(control); };
    paintDialog(painter, document_.dialog, rect());
    if (document_.dialog.okCancel) {
        paintControl(painter, ok_, context);
        paintControl(painter, cancel_, context);
    }
    for (const auto& control : document_.controls()) {
        const DesignRect* original = draggedOriginal(*control);
        if (!original) {
            paintControl(painter, *control, context);
            continue;
        }
        // A control being dragged is drawn where it goes; the document changes at the release.
        const std::unique_ptr<TMyControl> shown = control->clone();
        shown->SetRect(draggedRect(*original));
        PaintContext dragged = context;
        // The picture is asked for with the document's own control, not with the copy, which
        // exists only for this paint.
        dragged.pictureOf = [this, &control](const TMyControl&) { return pictures_.pictureOf(*control); };
        paintControl(painter, *shown, dragged);
    }
}

void DialogCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Both buttons end 20 pixels before the right edge: at a width of 400, x becomes 310 and the
    // width of 70 reaches 380. This replaces the x given in designButton.
    for (TMyButton* button : {&ok_, &cancel_}) button->SetRect({width() - 90, button->rect.y, button->rect.w, button->rect.h});
}

void DialogCanvas::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    // metrics_ is assigned in place, so the pointer the document holds stays valid; it is passed
    // again once the new sizes are in. setFont in the constructor can already bring this event,
    // after the members are built.
    metrics_ = QtTextMetrics(font());
    document_.setTextMetrics(&metrics_);
    update();
}

void DialogCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const QPoint p = event->position().toPoint();
    drag_ = Drag{};
    drag_.anchor = p;
    if (tool_ != 0) {
        drag_.mode = Mode::Placing;
        return;
    }
    // Handles are tried before the selection is touched, so a resize keeps what was selected. Only
    // the first control whose handle is hit is resized, even when several are selected.
    for (const auto& control : document_.controls()) {
        if (!control->HitHandle(p.x(), p.y())) continue;
        drag_.mode = Mode::Resize;
        drag_.original.emplace_back(control.get(), control->rect);
        setCursor(Qt::SizeFDiagCursor);
        return;
    }
    const bool keep = event->modifiers() & Qt::ShiftModifier;
    if (!keep) deselectAll(document_);
    TMyControl* hit = nullptr;
    for (const auto& control : document_.controls()) {
        if (control->SelectAt(p.x(), p.y(), true, keep)) {
            hit = control.get();
            break;
        }
    }
    if (hit) {
        drag_.mode = Mode::Move;
        // Read after SelectAt has run, so that one drag moves the whole selection, including
        // controls that Shift kept.
        for (TMyControl* control : selectedControls(document_)) drag_.original.emplace_back(control, control->rect);
        setCursor(Qt::SizeAllCursor);
        emit sheetRequested(hit, SheetRequest::IfOpen);
    } else {
        drag_.mode = Mode::Band;
    }
    emit selectionChanged();
    update();
}

void DialogCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    switch (drag_.mode) {
    case Mode::None: updateCursor(p); break;
    case Mode::Placing:
    case Mode::Band: showBand(p); break;
    case Mode::Move:
    case Mode::Resize: followPointer(p); break;
    }
}

void DialogCanvas::showBand(QPoint to)
{
    // Made for the first band, then hidden and shown again. It is also a child of this widget, but
    // band_ is destroyed before the QWidget base, so Qt does not delete it twice.
    if (!band_) band_ = std::make_unique<QRubberBand>(QRubberBand::Rectangle, this);
    band_->setGeometry(QRect(drag_.anchor, to).normalized());
    band_->show();
    drag_.started = true;
}

void DialogCanvas::followPointer(QPoint at)
{
    const QPoint delta = at - drag_.anchor;
    // The distance counts only until the drag starts: with a start distance of 10, an offset of
    // (6, 3) adds up to 9 and is ignored, while (6, 4) starts it. After that the controls follow
    // the pointer even back to the anchor.
    if (!drag_.started && delta.manhattanLength() < QApplication::startDragDistance()) return;
    drag_.started = true;
    drag_.offset = delta;
    update();
}

DesignRect DialogCanvas::draggedRect(const DesignRect& original) const
{
    const QPoint d = drag_.offset;
    if (drag_.mode == Mode::Move) return {original.x + d.x(), original.y + d.y(), original.w, original.h};
    // A resize moves only the right and bottom edges and stops at one pixel: a width of 70 dragged
    // 100 to the left gives max(1, -30), so 1.
    return {original.x, original.y, std::max(1, original.w + d.x()), std::max(1, original.h + d.y())};
}

const DesignRect* DialogCanvas::draggedOriginal(const TMyControl& control) const
{
    if (!drag_.started) return nullptr;
    for (const auto& [dragged, original] : drag_.original)
        if (dragged == &control) return &original;
    return nullptr;
}

void DialogCanvas::finishGeometry()
{
    if (!drag_.started || drag_.original.empty()) return;
    GeometryEdit edit;
    // draggedRect reads the mode and offset from drag_, so the edit is built before drag_ is
    // emptied. It is empty by the time the edit is applied, and later paints take the places from
    // the document.
    for (const auto& [control, original] : drag_.original) edit.add(*control, draggedRect(original));
    TMyControl* first = drag_.original.front().first;
    drag_ = Drag{};
    if (document_.apply(edit)) emit sheetRequested(first, SheetRequest::AfterGeometry);
}

void DialogCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    const Mode mode = drag_.mode;
    if (band_) band_->hide();
    if (mode == Mode::Placing) finishPlacing(p);
    if (mode == Mode::Band) finishBand(p);
    if (mode == Mode::Move || mode == Mode::Resize) finishGeometry();
    drag_ = Drag{};
    update();
    updateCursor(p);
}

void DialogCanvas::finishPlacing(QPoint at)
{
    const QPoint anchor = drag_.anchor;
    // A press in the topmost row or leftmost column places nothing, but the tool still goes back
    // to the pointer below.
    if (anchor.x() > 0 && anchor.y() > 0) {
        const DesignRect rect = placedRect(tool_, anchor.x(), anchor.y(), at.x(), at.y());
        switch (placeControl(document_, tool_, rect, decorationKind_)) {
        case PlaceResult::Added:
            deselectAll(document_);
            document_.controls().back()->selected = true;
            update();
            emit selectionChanged();
            emit sheetRequested(document_.controls().back().get(), SheetRequest::Open);
            break;
        case PlaceResult::NoSuchKind: emit placingRefused(); break;
        case PlaceResult::ListFull: break;
        }
    }
    setTool(0, -1);
}

void DialogCanvas::finishBand(QPoint at)
{
    // From (50, 50), a release at (52, 49) is a click, but one at (52, 60) makes a band, because
    // both distances must be within 2.
    const QPoint anchor = drag_.anchor;
    // A band too small to have been meant is a click on the empty surface.
    if (!drag_.started || (std::abs(anchor.x() - at.x()) <= 2 && std::abs(anchor.y() - at.y()) <= 2)) {
        deselectAll(document_);
        emit selectionChanged();
        emit sheetRequested(nullptr, SheetRequest::IfOpen);
        return;
    }
    // Width and height may be negative here, since selectInBand takes any direction. It only adds:
    // the old selection was dropped at the press unless Shift was held.
    selectInBand(document_, {anchor.x(), anchor.y(), at.x() - anchor.x(), at.y() - anchor.y()});
    emit selectionChanged();
}

// Qt sends this in place of the second press, so drag_ is still empty from the first release and
// the next one finishes nothing. Beside the controls hit stays null, which opens the sheet for the
// dialog.
void DialogCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    TMyControl* hit = nullptr;
    for (const auto& control : document_.controls()) {
        if (control->SelectAt(p.x(), p.y(), true, false)) {
            hit = control.get();
            break;
        }
    }
    emit selectionChanged();
    update();
    emit sheetRequested(hit, SheetRequest::Open);
}

void DialogCanvas::keyPressEvent(QKeyEvent* event)
{
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    case Qt::Key_Delete:
        if (deleteSelected(document_)) {
            emit selectionChanged();
            emit sheetRequested(nullptr, SheetRequest::IfOpen);
        }
        return;
    default: QWidget::keyPressEvent(event); return;
    }
    moveSelected(document_, dx, dy);
}

void DialogCanvas::updateCursor(QPoint at)
{
    for (const auto& control : document_.controls()) {
        if (control->HitHandle(at.x(), at.y())) return setCursor(Qt::SizeFDiagCursor);
    }
    // Handles win over bodies, as they do in a press, and only selected controls show the move
    // cursor.
    for (const auto& control : document_.controls()) {
        if (control->selected && control->HitTest(at.x(), at.y())) return setCursor(Qt::SizeAllCursor);
    }
    setCursor(tool_ ? Qt::CrossCursor : Qt::ArrowCursor);
}

}  // namespace movalt::designer
