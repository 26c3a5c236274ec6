#pragma once

#include "engine/functions/native_function.h"

// The built-ins through which a script talks to the user: the output window, message boxes and the
// one-line input dialog, the progress gauge, and the mouse pointer.
namespace movalt::runtime::builtins {

int ClearOutput(XUserFunction* node);
int CloseOutput(XUserFunction* node);
int NewOutput(XUserFunction* node);
int CreateOutput(XUserFunction* node);
int CopyOutput(XUserFunction* node);
int SaveOutput(XUserFunction* node);
int OutputExists(XUserFunction* node);
int Message(XUserFunction* node);
int MessageYesNo(XUserFunction* node);
int MessageBox(XUserFunction* node);
int GetMessage(XUserFunction* node);
int CreateGauge(XUserFunction* node);
int UpdateGauge(XUserFunction* node);
int DeleteGauge(XUserFunction* node);
int SetMousePosition(XUserFunction* node);
int GetMousePosition(XUserFunction* node);
int ShowMouse(XUserFunction* node);
int SetCursor(XUserFunction* node);

}  // namespace movalt::runtime::builtins
