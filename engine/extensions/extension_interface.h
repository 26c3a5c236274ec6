#pragma once

#include <cstddef>
#include <cstdint>

class CalcPlus;
class XUserFunction;

// What the engine and every extension module agree on: the record of a module's export table and
// the entry points that the engine binds by name in the module (plain C functions).
//
// Required entry points: _GetExportFunctions, _InitLibrary, _CloseLibrary. Optional: _GetName,
// _GetHelpFile, _SetExtParser, _SetParentWindow, _SetSourcePath. A module made with the skeleton
// (extensions/skeleton/extension_skeleton.h) exports all eight.

// One function or procedure that a module offers scripts. The record is read in place by the
// engine, so both sides use this one definition; its size depends on the pointer width and is never
// written down anywhere else.
struct ExtFunctionEntry {
    // The script name, NUL-terminated within the field (at most 79 characters).
    char name[80];
    // 0 on success, 1 after reporting an error (engine/functions/native_function.h).
    int (*callback)(XUserFunction*);
    // Handed to _RegFunc unchanged.
    int32_t argumentCount;
    // 1: a procedure (no result); 0: a function.
    int32_t procedure;
    // A one-line usage text that the hosts show, NUL-terminated within the field (at most 255
    // characters), empty when the module gives none.
    char usage[256];
};
static_assert(offsetof(ExtFunctionEntry, callback) == 80);
static_assert(offsetof(ExtFunctionEntry, usage) == 80 + sizeof(void*) + 2 * sizeof(int32_t));
static_assert(sizeof(ExtFunctionEntry) == offsetof(ExtFunctionEntry, usage) + 256);

namespace movalt::extensions {

inline constexpr size_t entryNameSize = sizeof(ExtFunctionEntry::name);
inline constexpr size_t entryUsageSize = sizeof(ExtFunctionEntry::usage);
// The buffer that _GetName receives (holding the module's path) and the help-file copy.
inline constexpr size_t moduleNameSize = 1024;
inline constexpr size_t helpFileSize = 260;
// The module's copy of the script's source folder.
inline constexpr size_t sourceFolderSize = 260;

// The signatures of the entry points. The parent window is the host main window as an opaque,
// pointer-sized handle (a Qt host hands its QWidget*).
using GetExportFunctionsEntry = ExtFunctionEntry* (*)(int32_t* count);
using InitLibraryEntry = void (*)();
using CloseLibraryEntry = void (*)();
using GetNameEntry = void (*)(char* buffer);
using GetHelpFileEntry = const char* (*)();
using SetExtParserEntry = void (*)(CalcPlus* parser);
using SetParentWindowEntry = void (*)(void* window);
using SetSourcePathEntry = void (*)(const char* folder);

}  // namespace movalt::extensions
