#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace movalt::debugger {

// What the evaluation loop looks at after every node: nonzero when it must look up from its work,
// because an abort was requested or the host is due a turn. One relaxed load keeps the plain path
// as cheap as the abort test alone was.
inline constexpr int32_t abortRequested = 0x1;
inline constexpr int32_t hostTurnDue = 0x2;
extern std::atomic<int32_t> attention;

inline bool needsAttention() noexcept
{
    return attention.load(std::memory_order_relaxed) != 0;
}

// The evaluation loop's answer to a nonzero attention: gives the host its turn when one is due
// (its windows work, and a Stop pressed there requests an abort), then tells whether the run must
// end.
bool attend();

// While it lives, the host is due a turn every interval: a script that runs in a host's process
// (an endless loop included) leaves its windows working and can be stopped from them, without the
// statement hook and at the speed of a plain run.
class HostTurns {
public:
    explicit HostTurns(std::chrono::milliseconds interval);
    ~HostTurns();
    HostTurns(const HostTurns&) = delete;
    HostTurns& operator=(const HostTurns&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool ending_ = false;
    std::thread ticker_;
};

}  // namespace movalt::debugger
