#pragma once

#include <string_view>

#include "platform/language.h"

// The engine's two tables of user-interface texts, French (language 0) and English (language 1),
// which the hosts use for their menus, captions and messages. The engine's language is the
// interface language of the process (platform::interfaceLanguage).
extern "C" {
// 1 chooses English, anything else French.
void _set_lang(int language);
int _get_lang();
// Entry n of the current language's table; any number outside the table gives the "????" entry.
const char* _get_string(int n);
int _GetHost();
}

namespace movalt::engine {

inline constexpr int messageCount = 57;

// The entries of the tables, by what they say.
enum class Message : int {
    GotoLine = 0,
    ScriptFilter = 1,
    SelectFolder = 2,
    Cut = 3,
    Copy = 4,
    Paste = 5,
    AddBreakpoint = 6,
    DeleteBreakpoint = 7,
    AddBookmark = 8,
    DeleteBookmark = 9,
    PasteFunction = 10,
    ProjectErrorCount = 11,
    Error = 12,
    FileHeading = 13,
    FileErrorLine = 14,
    UnknownError = 15,
    Success = 16,
    FileCreated = 17,
    CompileStatus = 18,
    RunTimeErrorInFile = 19,
    LineOfLines = 20,
    Modified = 21,
    ErrorRow = 22,
    ErrorsInFileOpenIt = 23,
    Untitled = 24,
    HelpOn = 25,
    PrinterError = 26,
    Build = 27,
    Path = 28,
    RunTimeError = 29,
    PageOfPages = 30,
    StopDebuggingFirst = 31,
    StillRunning = 32,
    AddSpy = 33,
    Bookmark = 34,
    KeyCode = 35,
    CannotImport = 36,
    PackageFilter = 37,
    OutputWindow = 38,
    TraceWindow = 39,
    OutOfMemory = 40,
    BadFileFormat = 41,
    DesignerNotFound = 42,
    PathNotFound = 43,
    ProjectFilter = 44,
    HelpFileNotFoundSearch = 45,
    HelpFileNotFound = 46,
    HelpFileFilter = 47,
    NoCode = 48,
    MarkRow = 49,
    LineRow = 50,
    Errors = 51,
    Functions = 52,
    Breakpoints = 53,
    Bookmarks = 54,
    Spies = 55,
    Unknown = 56,
};

// The entry in the interface language, as _get_string gives it.
const char* message(Message entry);
// The entry in the given language.
std::string_view message(Message entry, platform::Language language);

}  // namespace movalt::engine
