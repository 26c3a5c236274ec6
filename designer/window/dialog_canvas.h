#pragma once

#include "designer/core/dialog_document.h"
#include "designer/window/picture_store.h"

#include <memory>

#include <QPoint>
#include <QWidget>

class QRubberBand;

namespace movalt::designer {

// How the property sheet is asked to show an object: open it, or follow the selection only
// while it is open, or refresh its first page after a move or a resize.
enum class SheetRequest { Open, IfOpen, AfterGeometry };

// The dialog's surface in its document window: draws the document's controls as they look at
// design time and edits them with the mouse and the keys.
class DialogCanvas : public QWidget {
    Q_OBJECT

public:
    DialogCanvas(DialogDocument& document, QWidget* parent = nullptr);
    ~DialogCanvas() override;

    // 0 the pointer, else the type code of the kind the next drag places.
    int32_t tool() const { return tool_; }
    int32_t decorationKind() const { return decorationKind_; }
    void setTool(int32_t type, int32_t decorationKind);

    // The design-time Ok and Cancel buttons, which stand for those the run-time dialog adds.
    const TMyButton& okButton() const { return ok_; }
    const TMyButton& cancelButton() const { return cancel_; }
    void setCancelCaption(const std::string& caption) { cancel_.caption = caption; }

    // Loads the pictures of changed image captions, fits the controls to their captions and
    // repaints; call after the document changed outside the canvas.
    void documentEdited();

signals:
    // The document changed (its modified flag is set).
    void edited();
    // Controls were added or removed.
    void controlsChanged();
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

private:
    enum class Mode { None, Placing, Band, Move, Resize };
    // One mouse drag, from press to release.
    struct Drag {
        Mode mode = Mode::None;
        QPoint anchor;
        // The selected controls and their rectangles at the press: moves and sizes are taken
        // from these, so that the controls follow the pointer exactly.
        std::vector<std::pair<TMyControl*, DesignRect>> original;
        // A move or resize begins once the pointer left the press point by the drag distance; a
        // band once the pointer moved at all.
        bool started = false;
    };

    void finishPlacing(QPoint at);
    void finishBand(QPoint at);
    void followPointer(QPoint at);
    void updateCursor(QPoint at);
    void showBand(QPoint to);
    void changedBy(bool controls);
    void fitControls();

    DialogDocument& document_;
    PictureStore pictures_;
    TMyButton ok_;
    TMyButton cancel_;
    int32_t tool_ = 0;
    int32_t decorationKind_ = 7;
    Drag drag_;
    std::unique_ptr<QRubberBand> band_;
};

}  // namespace movalt::designer
