#pragma once

#include <array>
#include <cstdint>
#include <string>

// The state of the source-level debugger that the host requests and the statement hook reads: the
// stepping state, the wait flag of a stop, the run-to-cursor target and the trace options.
//
// States: -1 abort (the next stop ends the run with "User Break...", and evaluation stops visiting
// children), 0 run without debugging, 1 step (stop at the first statement of every new line), 2 and
// 3 run to breakpoints and the cursor line, 4 step over calls.

extern "C" {
int _GetCurrentDebugState();
void _SetCurrentDebugState(int state);
// Set while the engine holds at a stop; the host clears it to release the engine.
void _SetCurrentWait(int flag);
unsigned char _GetCurrentWait();
// The run-to-cursor target: a 1-based line (-1 for none) and its file.
void _SetCursorInfo(int line, const char* file);
}

namespace movalt::debugger {

inline constexpr int32_t abortState = -1;
// The requested state (what _GetCurrentDebugState gives). It starts at abort: hosts set it before
// every run. The evaluation loop learns of an abort through host_turns.h's attention.
extern int32_t requestedState;

// The six trace options, in the order hosts store them.
struct TraceOptions {
    bool showVariables = true;
    bool openTraceWindow = false;
    bool showBlocks = false;
    bool showReturns = false;
    bool showTemporaries = false;
    bool allowCodeChanges = false;
};
TraceOptions& traceOptions();

int32_t cursorLine();
const std::string& cursorFile();
void clearCursor();

}  // namespace movalt::debugger
