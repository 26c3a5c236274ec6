#include "platform/wait.h"

#include <chrono>
#include <thread>

#include "platform/ui_services.h"

namespace movalt::platform {

void wait(unsigned long ms)
{
    // A steady clock: no wrap of a tick count, no jump when the system time is set.
    using Clock = std::chrono::steady_clock;
    if (ms == 0) return;
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        ui().pumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace movalt::platform
