#pragma once

#include "engine/functions/native_function.h"

// The file built-ins: file and folder names from the system and from choosers, the file
// operations, reading and writing files through the engine's file table, the workspace, calling a
// script procedure by name, and loading, listing and unloading extension modules.
namespace movalt::runtime::builtins {

int GetDataFileName(XUserFunction* node);
int GetCurrentDirectory(XUserFunction* node);
int GetProgDirectory(XUserFunction* node);
int GetSourceDirectory(XUserFunction* node);
int GetWindowsDirectory(XUserFunction* node);
int GetTempDirectory(XUserFunction* node);
int SetCurrentDirectory(XUserFunction* node);
int GetFileName(XUserFunction* node);
int GetDirectory(XUserFunction* node);
int GetDirectoryList(XUserFunction* node);
int GetNewFileName(XUserFunction* node);
int GetFileList(XUserFunction* node);
int SelectFileList(XUserFunction* node);
int FileExists(XUserFunction* node);

int fDelete(XUserFunction* node);
int fCopy(XUserFunction* node);
int fMove(XUserFunction* node);
int fOpen(XUserFunction* node);
int fClose(XUserFunction* node);
int fWrite(XUserFunction* node);
int fRead(XUserFunction* node);
// The script name EOF is the C library's macro, so its callback is spelt Eof.
int Eof(XUserFunction* node);
int fTell(XUserFunction* node);
int fSize(XUserFunction* node);
int fSeek(XUserFunction* node);

int CallBack(XUserFunction* node);
int ToWorkspace(XUserFunction* node);
int ClearWorkspace(XUserFunction* node);

int InstallLibrary(XUserFunction* node);
int LoadLibrary(XUserFunction* node);
int GetLibraryFunctions(XUserFunction* node);
int GetLibraryName(XUserFunction* node);
int GetLibraryDescription(XUserFunction* node);
int CloseLibrary(XUserFunction* node);

}  // namespace movalt::runtime::builtins
