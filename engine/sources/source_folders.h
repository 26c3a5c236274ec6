#pragma once

#include <string>
#include <string_view>

// The engine's four folders, set by the hosts: the program folder, the folder of the script being
// run (the source folder), the include folder and the workspace folder. Folders given with '\'
// separators (as scripts and old settings files write them) are kept with '/'.

extern "C" {
// Keep the folder (at most 260 bytes) without one final separator; null empties it.
void _SetPrgmPath(const char* folder);
void _SetIncludePath(const char* folder);
void _SetWorkspacePath(const char* folder);
// Keeps the folder of a file path, with its final separator ("/scripts/walk.kzs" gives
// "/scripts/"); a path without a folder, or null, empties it.
void _SetSourcePath(const char* filePath);

const char* _GetPrgmPath();
const char* _GetSourcePath();
const char* _GetIncludePath();
const char* _GetWorkspacePath();
}

namespace movalt::sources {

// A path that a script or a settings file wrote, with '/' in place of every '\'.
std::string nativeSeparators(std::string_view path);

}  // namespace movalt::sources
