#pragma once

#include <cstdint>
#include <functional>

namespace movalt::toolkit {

// While the program computes, its windows get a pass over their waiting events at most this
// often: often enough to repaint and to see a click on Cancel, rarely enough that a computation
// which reports progress per sample spends its time computing.
inline constexpr int eventPassIntervalMs = 20;

// Whether a pass is due: true at most once per interval, for every caller of the process
// together (the first call is always due). Asking costs a clock reading.
bool eventPassDue();

// Milliseconds for the intervals; tests put in their own clock (null restores the system's).
void setEventPassClock(std::function<int64_t()> clockMs);

}  // namespace movalt::toolkit
