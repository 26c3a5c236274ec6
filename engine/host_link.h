#pragma once

#include "platform/host_application.h"

// The engine's link to the program that hosts it. The host hands over its application object
// (SetAppPointer); without one, boxes have no owner window and everything that needs the host's
// windows does nothing.

movalt::platform::HostApplication* GetAppPointer();
void SetAppPointer(movalt::platform::HostApplication* app);

// A box (topmost) owned by the host main window when a host is attached; returns the button.
int MyMessageBox(const char* text, const char* caption, unsigned type);
// Asks for a text in a modal input dialog. buffer holds the proposal on entry and the entered text
// (at most size - 1 bytes) on OK. Returns true when the user cancelled, false when OK was pressed;
// without a host (or without room in the buffer) it returns false at once and leaves the buffer.
bool GetUserString(char* buffer, const char* title, int size);

void SetWindowState(int showCommand);
void ShowWindow();
void HideWindow();
void RestoreWindow();
void MaximizeWindow();
void MinimizeWindow();

namespace movalt::engine {
// Stores the application pointer; SetAppPointer adds what attaching and detaching mean.
void setApplication(platform::HostApplication* app);
// Sends a command to the host main window and lets the host's windows catch up; nothing without a
// host.
void sendHostCommand(int command);
}  // namespace movalt::engine
