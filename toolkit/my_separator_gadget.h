#pragma once

#include <QWidget>

namespace movalt::toolkit {

// An etched separator of a tool bar: a light and a dark line, vertical when the tool direction is
// horizontal (SetToolDirection), horizontal otherwise. Put it in a QToolBar with addWidget.
class TMySeparatorGadget : public QWidget {
public:
    // The classic sizing-frame width, four of which make a separator's default width.
    static constexpr int sizingFrameWidth = 4;
    static constexpr int defaultHeight = 23;

    // A width of 0 is 4 sizing frames, a height of 0 is 23 pixels.
    TMySeparatorGadget(int width = 0, int height = 0, int id = 0);

    QSize sizeHint() const override { return size_; }
    QSize minimumSizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize size_;
};

}  // namespace movalt::toolkit
