#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "toolkit/color_blink.h"
#include "toolkit/color_ref.h"

namespace movalt::toolkit {

using TColor = ColorRef;

// A colour swatch: the colour in a black frame (the 3-D face alone while disabled). It opens the
// colour dialog, can blink around its colour, and with an anchor takes the anchor label's place.
class TColorRec : public QWidget {
public:
    TColorRec(QWidget* parent, TColor color, int x, int y, int width, int height);
    // A swatch that a dialog places itself.
    TColorRec(QWidget* parent, TColor color, int resourceId);
    TColorRec(QWidget* parent, TColor color, QLabel* anchor);

    TColor color() const { return color_; }
    // The colour painted now: the colour, or the blinking colour.
    TColor shownColor() const { return shown_; }
    bool isBlinking() const { return timer_.isActive(); }

    // Sets the colour (and ends no blinking); with repaint the swatch shows it at once.
    void UpDateColor(TColor color, bool repaint);
    // 0 hides the swatch, any other show command shows it.
    void ShowWindow(int command) { setVisible(command != 0); }
    // True when the swatch was disabled before.
    bool EnableWindow(bool enable);
    // Runs the colour dialog from color; on OK color holds the choice and the result is true.
    bool GetColor(TColor& color);
    // Lets the user change the swatch's colour.
    void CmChangeColor();
    // Red, green and blue in 0..1.
    void GetRVB(float* rgb) const;
    // From red, green and blue in 0..1 (limited to that range); repaints.
    void SetRVB(const float* rgb);
    // Starts blinking with these amplitudes; three zeros show the colour and start nothing.
    void SetDelta(int red, int green, int blue);
    // Resumes blinking (true), or stops it and shows the colour again (false).
    void SetDelta(bool blink);

    static constexpr int blinkPeriodMs = 30;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void init(TColor color, int id);
    void blinkStep();

    TColor color_ = 0;
    TColor shown_ = 0;
    ColorBlink blink_;
    QTimer timer_;
    QPointer<QLabel> anchor_;
};

}  // namespace movalt::toolkit
