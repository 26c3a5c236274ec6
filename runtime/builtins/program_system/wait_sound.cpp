// Wait, Beep and MessageBeep.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/values/clong.h"
#include "platform/wait.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/program_system.h"

namespace movalt::runtime::builtins {

namespace {

// There is no speaker to program: a terminal rings its bell, anything else stays silent.
void ringBell()
{
    if (isatty(STDERR_FILENO)) {
        std::fputc('\a', stderr);
        std::fflush(stderr);
    }
}

}  // namespace

int Wait(XUserFunction* node)
{
    const auto* ms = static_cast<const CLong*>(argumentOfType(node, 0, CType::NumberCode));
    if (!ms) return wrongArgument(node);
    giveNil(node);
    if (ms->value() > 0) platform::wait(static_cast<unsigned long>(ms->value()));
    return 0;
}

int Beep(XUserFunction* node)
{
    const auto* frequency = argumentOfType(node, 0, CType::NumberCode);
    const auto* duration = static_cast<const CLong*>(argumentOfType(node, 1, CType::NumberCode));
    if (!frequency || !duration) return wrongArgument(node);
    giveNil(node);
    ringBell();
    // The tone lasts its duration, and the script waits for it, as it always has.
    if (duration->value() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(duration->value()));
    return 0;
}

int MessageBeep(XUserFunction* node)
{
    if (!argumentOfType(node, 0, CType::NumberCode)) return wrongArgument(node);
    giveNil(node);
    ringBell();
    return 0;
}

}  // namespace movalt::runtime::builtins
