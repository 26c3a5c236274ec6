#pragma once

#include "engine/functions/native_function.h"

// The program and system built-ins: script arguments and environment, stop and pause, check mode,
// date and clock, starting programs, waits and sounds, the host's main window and its commands,
// the version.
namespace movalt::runtime::builtins {

int ARGV(XUserFunction* node);
int GETENV(XUserFunction* node);
int Quit(XUserFunction* node);
int Stop(XUserFunction* node);
int Pause(XUserFunction* node);
int CheckOn(XUserFunction* node);
int ARGC(XUserFunction* node);
int Date(XUserFunction* node);
int GetDateTime(XUserFunction* node);
int SYSTEM(XUserFunction* node);
int EXEC(XUserFunction* node);
int Wait(XUserFunction* node);
int Beep(XUserFunction* node);
int MessageBeep(XUserFunction* node);
int GetTickCount(XUserFunction* node);
int MinimizeWindow(XUserFunction* node);
int MaximizeWindow(XUserFunction* node);
int RestoreWindow(XUserFunction* node);
int HideWindow(XUserFunction* node);
int ShowWindow(XUserFunction* node);
int SendCommand(XUserFunction* node);
int CREDITS(XUserFunction* node);
int GETVERSION(XUserFunction* node);
int GETHOST(XUserFunction* node);

}  // namespace movalt::runtime::builtins
