#include "toolkit/event_pass.h"

#include <time.h>

#include <limits>

namespace movalt::toolkit {

namespace {

std::function<int64_t()> testClock;

int64_t nowMs()
{
    if (testClock) return testClock();
    // The coarse clock is read for a few nanoseconds and ticks every few milliseconds: fine
    // enough for the interval, cheap enough to ask per sample.
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

int64_t lastPassMs = std::numeric_limits<int64_t>::min() / 2;

}  // namespace

bool eventPassDue()
{
    const int64_t now = nowMs();
    if (now - lastPassMs < eventPassIntervalMs) return false;
    lastPassMs = now;
    return true;
}

void setEventPassClock(std::function<int64_t()> clockMs)
{
    testClock = std::move(clockMs);
    lastPassMs = std::numeric_limits<int64_t>::min() / 2;
}

}  // namespace movalt::toolkit
