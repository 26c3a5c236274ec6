#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

class QPixmap;

namespace movalt::toolkit {

// A bitmap shown in a control: the whole bitmap at its own size, or the part of the control's size
// from its top-left corner. Without an anchor it has a sunken one-line border; with one it takes the
// anchor's place and size and shows no border, so that a dialog can reserve the place with a label.
class TBitmapControl : public QWidget {
public:
    // With ownsBitmap the control deletes the bitmap when it is replaced or the control goes.
    TBitmapControl(QWidget* parent, int id, QPixmap* bitmap, int x, int y, int width, int height,
                   bool naturalSize, bool ownsBitmap, QLabel* anchor = nullptr);
    ~TBitmapControl() override;
    TBitmapControl(const TBitmapControl&) = delete;
    TBitmapControl& operator=(const TBitmapControl&) = delete;

    // Takes the new bitmap (deleting an owned old one); shown at the next repaint.
    void SetImage(QPixmap* bitmap);
    const QPixmap* image() const { return bitmap_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintBorder(QPainter& painter);
    void followAnchor();

    QPixmap* bitmap_;
    bool naturalSize_;
    bool ownsBitmap_;
    QSize paintSize_;
    QPointer<QLabel> anchor_;
};

}  // namespace movalt::toolkit
