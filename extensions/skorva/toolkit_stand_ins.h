#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>

// Stand-ins for the toolkit's hyperlink and bitmap controls, which were not on the main branch when
// this module was written: replace them with the toolkit's controls once those land.
namespace movalt::skorva {

// A text that opens its link target (a web or mailto address) when clicked.
class LinkLabel : public QLabel {
public:
    explicit LinkLabel(QWidget* parent);
    void setLink(const QString& text, const QString& target);
};

// A picture drawn unscaled from the top left corner, clipped to the control.
class BitmapView : public QWidget {
public:
    explicit BitmapView(QWidget* parent) : QWidget(parent) {}
    void setImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

}  // namespace movalt::skorva
