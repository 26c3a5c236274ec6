#pragma once

#include <cstdint>

class Expression;

// What the evaluation loop calls after each child node while debugging (Expression::Debug is
// nonzero): it traces the node to the host's trace pane, makes it the current position, and at a
// stop (every new line while stepping, breakpoint and cursor lines while running) sends the host
// command 2261 and lets the host work until it releases the engine with a new state, or aborts the
// run ("User Break..."). Spied variables that are traced send the host command 265.
void DebugStatementHook(int32_t* state, Expression* node);

inline constexpr int CM_DEBUG_STOP = 2261;
inline constexpr int CM_SPY_CHANGED = 265;

// The statement where the debugger holds, while it holds (null otherwise): the host reads the
// variables in scope there.
const Expression* HeldStatement();

// Forgets the last stop position and the last traced variable.
void ResetDebugInfo();
// The last traced variable: its name (buffer of 80 bytes), its value text (511 bytes); returns its
// type code.
int GetCurrentVarInfo(char* name, char* value);
