#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/testing/script_outcome.h"

namespace movalt::engine::testing {

// A debugger session for a script run, as a user at the development environment would lead it: the
// stepping state the run starts in, breakpoints and spied variables set beforehand, and the choice
// made at each stop in turn (the run is aborted at a stop with no choice left). Read from the
// companion file name.dbg, one directive per line ('#' starts a comment):
//   start 1                       the state to start in (0 plain, 1 step, 2 run, 4 step over)
//   break 12 | break lib.kzh 4    a breakpoint at a line of the script or of a file in its folder
//   spy x                         a spied variable
//   stop step | over | run | next | abort | cursor 12 | cursor lib.kzh 4
struct DebugSession {
    int startState = 1;
    struct Breakpoint {
        std::string file;  // empty: the script
        int line;
    };
    std::vector<Breakpoint> breakpoints;
    std::vector<std::string> spies;
    struct Choice {
        int state;
        std::string cursorFile;
        int cursorLine = -1;
    };
    std::vector<Choice> choices;

    static DebugSession read(const std::filesystem::path& file);
};

// Compiles, links and runs a script in a test host, as the run-time program does (its folder is the
// include folder; the test natives are registered), optionally under a debugger session.
ScriptOutcome runScript(const std::filesystem::path& script, const DebugSession* session = nullptr);

// Registers, once per process, the natives that test scripts use: Array, FVector, IVector, SizeOf
// and TypeOf as the built-in library gives them, and test natives (TestArgs, TestKeep, TestFill,
// TestCall, TestDate, TestFail, TestStop, TestSilent) that show the native-call contract.
void registerTestNatives();

}  // namespace movalt::engine::testing
