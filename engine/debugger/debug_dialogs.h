#pragma once

// The two debugger dialogs that hosts show (their windows come from the host's user services).

// Buttons of the step bar.
inline constexpr int DebugStepButton = 101;
inline constexpr int DebugRunToBreakButton = 102;
inline constexpr int DebugRunButton = 103;
inline constexpr int DebugStepCancelButton = 104;

// The step bar: while it is up the requested state is abort; step (101) requests state 1, run to
// breakpoints (102) state 2, run (103) state 0, each confirming; 104 requests state 1 and cancels.
// True when confirmed.
bool ShowDebugDialog();
// "Debuger Options": the six trace options as check boxes, in the engine's language; OK stores them.
// True when confirmed.
bool ShowDebugOptions();
