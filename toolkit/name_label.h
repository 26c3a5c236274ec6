#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

namespace movalt::toolkit {

// Where a pop-up label of that size goes for a pointer at cursor on a screen of that size: below
// the pointer by a menu bar's height plus 10, or above it when it would pass the bottom; moved left
// to end at the screen's right edge when it would pass it.
QPoint nameLabelPosition(QPoint cursor, QSize label, QSize screen, int menuBarHeight);

// A small top-most label beside the mouse pointer, like a tool tip, that shows a name while the
// program says so.
class TNameLabel : public QWidget {
public:
    // Texts are cut at 79 characters.
    static constexpr int maxTextLength = 79;

    explicit TNameLabel(QWidget* parent = nullptr);

    // Shows text (or the current text for null) beside the pointer, without taking the focus.
    void ShowActiveTip(const char* text);
    void HideActiveTip();
    QString text() const { return text_; }
    bool isHidden() const { return hidden_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    bool hidden_ = true;
};

}  // namespace movalt::toolkit
