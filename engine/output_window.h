#pragma once

#include "platform/edit_pane.h"

// The host's output pane (script output, pause lines) and trace pane (debugger trace lines), and
// the commands that ask the host to open (8005) and close (8006) its output window.

inline constexpr int CM_OUTPUT_OPEN = 8005;
inline constexpr int CM_OUTPUT_CLOSE = 8006;

// Asks the host to open its output window with this title (cut to 259 bytes).
void CreateOut(const char* title);
void CloseOut();
const char* GetOutTitle();

void SetOutputWindow(movalt::platform::EditPane* pane, int number);
bool GetOutput();
int GetCurrentIndex();
void SetDebugOutputWindow(movalt::platform::EditPane* pane);

// Script output: replaces the pane's selection with text, adding no line break.
void InsertBuffer(const char* text);
// A trace line: the text and a line break.
void InsertDebugBuffer(const char* text);
void ClearOutput();
// Writes the output to the file, or asks the user for a file when the name is empty.
void SaveOutput(const char* fileName);
// Copies the whole output to the clipboard and puts the caret at the end.
void CopyOutput();
