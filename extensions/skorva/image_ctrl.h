#pragma once

#include <QImage>
#include <QWidget>

namespace movalt::skorva {

// The control of an image (or of a movie's frame) in a dialog: the picture unscaled from the
// control's top left, cut to its size, and nothing else: no border, no text.
class TImageCtrl : public QWidget {
public:
    explicit TImageCtrl(QWidget* parent);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace movalt::skorva
