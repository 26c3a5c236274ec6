/*
 * Copies the debugger's shared trace flags from and to a settings file. One table pairs each key
 * with its flag, and both directions loop over it, so a key cannot be read under one name and
 * written under another.
 */
#include "runtime/debug_options.h"

#include <array>
#include <utility>

#include "engine/debugger/debug_state.h"
#include "platform/ini_file.h"

namespace {

using Options = movalt::debugger::TraceOptions;

constexpr const char* section = "Debug";
// The size is written out: a seventh entry does not compile until it is raised, and a size above
// the entries leaves null pairs that both loops would use.
constexpr std::array<std::pair<const char*, bool Options::*>, 6> keys{{
    {"V1", &Options::showVariables},
    {"Trace", &Options::openTraceWindow},
    {"Block", &Options::showBlocks},
    {"Ret", &Options::showReturns},
    {"V2", &Options::showTemporaries},
    {"ModifCode", &Options::allowCodeChanges},
}};

}  // namespace

void ReadDebugOptions(const char* settingsPath)
{
    if (!settingsPath) return;
    const movalt::platform::IniFile settings(settingsPath);
    Options& options = movalt::debugger::traceOptions();
    // A key that is absent leaves its flag as it was.
    for (const auto& [key, flag] : keys) options.*flag = settings.getInt(section, key, options.*flag ? 1 : 0) != 0;
}

bool WriteDebugOptions(const char* settingsPath)
{
    if (!settingsPath) return false;
    movalt::platform::IniFile settings(settingsPath);
    const Options& options = movalt::debugger::traceOptions();
    for (const auto& [key, flag] : keys) settings.setInt(section, key, options.*flag ? 1 : 0);
    return settings.save();
}

bool GetDebugModifCode()
{
    return movalt::debugger::traceOptions().allowCodeChanges;
}

bool GetDebugTrace()
{
    return movalt::debugger::traceOptions().openTraceWindow;
}
