#pragma once

// Start-up and shut-down of the interpreter in a host: both hosts call InitInterpreter once before
// any script and CloseInterpreter once at the end.

// Masks the floating-point traps, registers the built-in library, clears the engine's folders (and
// reads the include folder from the settings file when one is given), creates the debugger's lists
// and empties the extension table.
void InitInterpreter(const char* settingsPath);
// Deletes the debugger's lists and closes every loaded module without unloading it.
void CloseInterpreter();
// The include folder from [Options] Include of the settings file, when the key is there.
void ReadIncludeOption(const char* settingsPath);
// Called by the development environment just before it creates a parser; nothing is done there.
void OnBeforeRun();
