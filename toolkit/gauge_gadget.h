#pragma once

#include <QProgressBar>

namespace movalt::toolkit {

// A progress bar for a tool bar or status bar. Given a range with SetMinMax, values are shown as
// the percentage of that range.
class TGaugeGadget : public QProgressBar {
public:
    TGaugeGadget(int id, const QString& title, int width, QWidget* parent = nullptr);

    int id() const { return id_; }
    void SetMinMax(int min, int max);
    void SetValue(int value);
    QSize sizeHint() const override;

private:
    int id_;
    int desiredWidth_;
    int minimum_ = 0;
    int maximum_ = 0;
};

}  // namespace movalt::toolkit
