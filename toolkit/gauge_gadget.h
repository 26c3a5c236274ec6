#pragma once

#include <QProgressBar>

#include "numerics/signal/progress_gadget.h"

namespace movalt::toolkit {

// A progress bar for a tool bar or status bar. Given a range with SetMinMax, values are shown as
// the percentage of that range. Long curve operations move it through ProgressGadget.
class TGaugeGadget : public QProgressBar, public numerics::ProgressGadget {
public:
    TGaugeGadget(int id, const QString& title, int width, QWidget* parent = nullptr);

    int id() const { return id_; }
    void SetMinMax(int min, int max);
    void SetValue(int value);
    QSize sizeHint() const override;

    void show() override { QProgressBar::show(); }
    void hide() override { QProgressBar::hide(); }
    void setRange(int32_t minimum, int32_t maximum) override { SetMinMax(minimum, maximum); }
    void setValue(int32_t value) override { SetValue(value); }

private:
    int id_;
    int desiredWidth_;
    int minimum_ = 0;
    int maximum_ = 0;
};

}  // namespace movalt::toolkit
