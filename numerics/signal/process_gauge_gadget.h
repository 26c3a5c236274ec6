#pragma once

#include "numerics/signal/progress_gadget.h"

namespace movalt::numerics {

// Moves the progress dialog of the process (platform/gauge.h) that the caller created with
// _CreateGauge and deletes afterwards: the range becomes the dialog's maximum, values are counted
// from the start of the range.
class ProcessGaugeGadget : public ProgressGadget {
public:
    void show() override {}
    void hide() override {}
    void setRange(int32_t minimum, int32_t maximum) override;
    void setValue(int32_t value) override;

private:
    int32_t minimum_ = 0;
};

}  // namespace movalt::numerics
