#pragma once

#include <cstdint>

namespace movalt::numerics {

// The progress bar that a long curve operation moves while it runs, typically a gauge in the
// caller's window. The operation shows it, sets its range to the samples it computes, moves it
// and hides it again.
class ProgressGadget {
public:
    virtual ~ProgressGadget() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void setRange(int32_t minimum, int32_t maximum) = 0;
    virtual void setValue(int32_t value) = 0;
};

}  // namespace movalt::numerics
