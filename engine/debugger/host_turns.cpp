#include "engine/debugger/host_turns.h"

#include "engine/debugger/debug_state.h"
#include "engine/host_link.h"
#include "platform/ui_services.h"

namespace movalt::debugger {

// Hosts set the state before every run; until then it is abort.
std::atomic<int32_t> attention{abortRequested};

bool attend()
{
    // Once a stop is asked for the run only winds down: the host has had the turn that asked.
    if (requestedState == abortState) return true;
    const int32_t seen = attention.fetch_and(~hostTurnDue, std::memory_order_relaxed);
    if ((seen & hostTurnDue) && GetAppPointer()) platform::ui().pumpMessages();
    return requestedState == abortState;
}

HostTurns::HostTurns(std::chrono::milliseconds interval)
    : ticker_([this, interval] {
          std::unique_lock lock(mutex_);
          while (!wake_.wait_for(lock, interval, [this] { return ending_; }))
              attention.fetch_or(hostTurnDue, std::memory_order_relaxed);
      })
{
}

HostTurns::~HostTurns()
{
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    ticker_.join();
    attention.fetch_and(~hostTurnDue, std::memory_order_relaxed);
}

}  // namespace movalt::debugger
