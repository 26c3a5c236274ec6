#include "platform/wait.h"

#include <chrono>
#include <thread>
#include <vector>

#include "platform/ui_services.h"

namespace movalt::platform {

namespace {
std::vector<void (*)()>& waitListeners()
{
    static std::vector<void (*)()> listeners;
    return listeners;
}
}  // namespace

void addWaitListener(void (*listener)())
{
    removeWaitListener(listener);
    waitListeners().push_back(listener);
}

void removeWaitListener(void (*listener)())
{
    std::erase(waitListeners(), listener);
}

void wait(unsigned long ms)
{
    // A steady clock: no wrap of a tick count, no jump when the system time is set.
    using Clock = std::chrono::steady_clock;
    if (ms == 0) return;
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        ui().pumpMessages();
        // A copy: a listener may remove itself or another one.
        for (auto* listener : std::vector(waitListeners())) listener();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace movalt::platform
