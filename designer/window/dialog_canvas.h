#pragma once

#include "designer/core/dialog_document.h"
#include "designer/window/picture_store.h"
#include "designer/window/qt_text_metrics.h"

#include <memory>

#include <QPoint>
#include <QWidget>

class QRubberBand;

namespace movalt::designer {

// How the property sheet is asked to show an object: open it, or follow the selection only
// while it is open, or refresh its first page after a move or a resize.
enum class SheetRequest { Open, IfOpen, AfterGeometry };

// The dialog's surface in its document window: draws the document's controls as they look at
// design time and edits them with the mouse and the keys. A drag shows where the controls go and
// changes the document once, when the button is released.
class DialogCanvas : public QWidget, public DocumentView {
    Q_OBJECT

public:
    DialogCanvas(DialogDocument& document, QWidget* parent = nullptr);
    ~DialogCanvas() override;

    // Loads the pictures of changed image captions and repaints.
    void documentChanged(DocumentChange change) override;

    // 0 the pointer, else the type code of the kind the next drag places.
    int32_t tool() const { return tool_; }
    int32_t decorationKind() const { return decorationKind_; }
    void setTool(int32_t type, int32_t decorationKind);

    // The design-time Ok and Cancel buttons, which stand for those the run-time dialog adds.
    const TMyButton& okButton() const { return ok_; }
    const TMyButton& cancelButton() const { return cancel_; }
    void setCancelCaption(const std::string& caption) { cancel_.caption = caption; }

signals:
    void selectionChanged();
    void toolChanged();
    // The property sheet should show object, null meaning the dialog.
    void sheetRequested(movalt::designer::TMyControl* object, movalt::designer::SheetRequest how);
    // A tool of a kind that cannot be placed was used.
    void placingRefused();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Mode { None, Placing, Band, Move, Resize };
    // One mouse drag, from press to release.
    struct Drag {
        Mode mode = Mode::None;
        QPoint anchor;
        // The controls moved or resized and their rectangles at the press; until the release they
        // are only drawn at their new place.
        std::vector<std::pair<TMyControl*, DesignRect>> original;
        // How far the pointer went from the anchor, once the drag started.
        QPoint offset;
        // A move or resize begins once the pointer left the press point by the drag distance; a
        // band once the pointer moved at all.
        bool started = false;
    };

    void finishPlacing(QPoint at);
    void finishBand(QPoint at);
    void finishGeometry();
    void followPointer(QPoint at);
    // Where the drag puts a control that was at original.
    DesignRect draggedRect(const DesignRect& original) const;
    const DesignRect* draggedOriginal(const TMyControl& control) const;
    void updateCursor(QPoint at);
    void showBand(QPoint to);

    DialogDocument& document_;
    QtTextMetrics metrics_;
    PictureStore pictures_;
    TMyButton ok_;
    TMyButton cancel_;
    int32_t tool_ = 0;
    int32_t decorationKind_ = 7;
    Drag drag_;
    std::unique_ptr<QRubberBand> band_;
};

}  // namespace movalt::designer
