#pragma once

#include <memory>

#include "runtime/vantor/program_windows.h"

namespace movalt::vantor {

// The windows of the program live in a module of their own beside it (libvantor-windows.so), so
// that a console run never loads Qt. Null when the module is not there (a console-only build) or
// cannot be loaded; the caller then runs on the console.
std::unique_ptr<ProgramWindows> openProgramWindows(int& argc, char** argv);

}  // namespace movalt::vantor

// The module's one entry point: creates the application and its hidden main window.
extern "C" movalt::vantor::ProgramWindows* vantorOpenWindows(int* argc, char** argv);
