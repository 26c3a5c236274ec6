#pragma once

// The debugger's six trace options in section [Debug] of a settings file: V1 (show variables),
// Trace (open the trace window), Block, Ret, V2 (temporary values) and ModifCode (code changes
// during a session). Any value other than 0 counts as on.

// Reads each key with the current flag as default.
void ReadDebugOptions(const char* settingsPath);
// Writes the six flags as 0 or 1; false when the file could not be written.
bool WriteDebugOptions(const char* settingsPath);
bool GetDebugModifCode();
bool GetDebugTrace();
