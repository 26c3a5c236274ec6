#pragma once

#include <string>

// The engine's error service: the source file and line being run, the run-time error boxes that
// name them, the flag through which a built-in makes its call fail, stop and pause, and the number
// of significant digits used when reals become text.

extern "C" {
void _SetUserError(int flag);
void _ResetUserError();
unsigned char _GetUserError();
// A box titled "Movalt RunTime Error" and the user-error flag, both only while error boxes are on.
void _ctRunTimeError(const char* text);
// Stops the script: the user-error flag, and a "User Break" box while error boxes are on.
void _UserStop(const char* text);
unsigned char _GetDebug();
void _SetDebug(int on);
int _GetFormat();
void _SetFormat(int digits);
// The run-time error box naming the current file and line; always shown.
void _RunTimeError(const char* message);
void _RunTimeErrorFunction(const char* message, const char* functionName);
// A line of 0 leaves line and column as they are.
void _SetCurrentLinePos(int line, int column);
void _GetCurrentLinePos(int* line, int* column);
void _SetCurrentFile(const char* path);
// Copies the current file into buffer, which has room for 261 bytes.
void _GetCurrentFile(char* buffer);
bool _IsCurrentFile(const char* path);
void _UserPause(char* caption);
void _SetInterError(int on);
unsigned char _GetInterError();
}

void ShowNotInThisVersion();

// What the math library reports of a failed call: error type, function name, arguments and the
// result to use instead.
struct MathErrorRecord {
    int type;
    const char* name;
    double arg1;
    double arg2;
    double result;
};
struct MathErrorRecordLong {
    int type;
    const char* name;
    long double arg1;
    long double arg2;
    long double result;
};
// Report a math error through _ctRunTimeError, set the result to 0 and return 1 (handled).
int MathErrorHandler(MathErrorRecord* record);
int MathErrorHandlerLong(MathErrorRecordLong* record);

namespace movalt::engine {
// The position of the node being evaluated, which the evaluator sets before every node: line,
// column and the interned path of its file (lexer/source_path.h), which becomes the current file
// when someone asks for it. A line of 0 leaves the position as it is.
struct EvaluationPosition {
    int line = 0;
    int column = 0;
    const char* file = nullptr;
};
extern EvaluationPosition evaluationPosition;
inline void setEvaluationPosition(int line, int column, const char* internedFile) noexcept
{
    if (line == 0) return;
    evaluationPosition.line = line;
    evaluationPosition.column = column;
    if (internedFile) evaluationPosition.file = internedFile;
}

// The current source file, whole (the C interface gives at most 260 bytes of it).
const std::string& currentFile();
// The text of line `line` of `file` (at most 259 bytes), or empty when there is no such line.
std::string sourceLineText(const std::string& file, int line);
}  // namespace movalt::engine
