#include "runtime/interpreter.h"

#include <cfenv>

#include "engine/debugger/mark_list.h"
#include "engine/extensions/extension_manager.h"
#include "engine/file_table/file_table.h"
#include "engine/sources/source_folders.h"
#include "platform/ini_file.h"
#include "platform/large_blocks.h"
#include "runtime/builtin_table.h"

namespace {
constexpr size_t includeFolderSize = 260;
}

void InitInterpreter(const char* settingsPath)
{
    // Invalid operations, division by zero and overflow give infinities and NaNs, never a trap.
    fedisableexcept(FE_ALL_EXCEPT);
    movalt::platform::keepLargeBlocksForReuse();
    RegisterBuiltins();
    _SetPrgmPath(nullptr);
    _SetIncludePath(nullptr);
    _SetSourcePath(nullptr);
    if (settingsPath) ReadIncludeOption(settingsPath);
    InitFileTable();
    _InitBreakList();
    _InitBookMarks();
    _InitFuncList();
    _InitSpyList();
    _InitExtension();
}

void CloseInterpreter()
{
    _DeleteBreakList();
    _DeleteBookMarks();
    _DeleteFuncList();
    _DeleteSpyList();
    // Modules are told to close but stay mapped: the process is ending anyway.
    _CloseExtension(false);
}

void ReadIncludeOption(const char* settingsPath)
{
    if (!settingsPath || !*settingsPath) return;
    const movalt::platform::IniFile settings(settingsPath);
    if (const auto folder = settings.find("Options", "Include"))
        _SetIncludePath(folder->substr(0, includeFolderSize - 1).c_str());
}

void OnBeforeRun() {}
