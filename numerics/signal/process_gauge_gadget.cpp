#include "numerics/signal/process_gauge_gadget.h"

#include "platform/arithmetic.h"
#include "platform/gauge.h"

namespace movalt::numerics {

void ProcessGaugeGadget::setRange(int32_t minimum, int32_t maximum)
{
    minimum_ = minimum;
    _GaugeResetMax(platform::subInt32(maximum, minimum));
}

void ProcessGaugeGadget::setValue(int32_t value)
{
    _UpdateGauge(platform::subInt32(value, minimum_), nullptr);
}

}  // namespace movalt::numerics
