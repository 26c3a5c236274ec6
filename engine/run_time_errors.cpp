#include "engine/run_time_errors.h"

#include <cstdio>
#include <fstream>

#include "engine/host_link.h"
#include "engine/output_window.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui_services.h"

namespace mb = movalt::platform::mb;

namespace {

constexpr size_t currentFileSize = 261;
constexpr size_t lineTextSize = 260;

bool errorBoxes = true;
bool userError = false;
int numberFormat = 5;
std::string currentFilePath;
// The interned path that currentFilePath was last taken from, when it came from the evaluator.
const char* currentFileSource = nullptr;
bool stubNotices = false;

void showRunTimeErrorBox(const std::string& text)
{
    movalt::platform::ui().messageBox(text, "Movalt Run Time Error", mb::IconError, GetAppPointer());
    ShowWindow();
}

}  // namespace

namespace movalt::engine {

EvaluationPosition evaluationPosition;

const std::string& currentFile()
{
    if (evaluationPosition.file && evaluationPosition.file != currentFileSource) {
        currentFilePath = evaluationPosition.file;
        currentFileSource = evaluationPosition.file;
    }
    return currentFilePath;
}

std::string sourceLineText(const std::string& file, int line)
{
    if (line <= 0 || file.empty()) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string text;
    for (int read = 0; read < line; ++read)
        if (!std::getline(in, text)) return {};
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return std::string(platform::boundedText(text, lineTextSize - 1));
}

}  // namespace movalt::engine

void _SetUserError(int flag)
{
    userError = static_cast<unsigned char>(flag) != 0;
}

void _ResetUserError()
{
    userError = false;
}

unsigned char _GetUserError()
{
    return userError;
}

void _ctRunTimeError(const char* text)
{
    if (!errorBoxes || !text) return;
    MyMessageBox(text, "Movalt RunTime Error", mb::IconError);
    userError = true;
}

void _UserStop(const char* text)
{
    userError = true;
    if (errorBoxes && text) MyMessageBox(text, "User Break", mb::IconError);
}

unsigned char _GetDebug()
{
    return errorBoxes;
}

void _SetDebug(int on)
{
    errorBoxes = static_cast<unsigned char>(on) != 0;
}

int _GetFormat()
{
    return numberFormat;
}

void _SetFormat(int digits)
{
    numberFormat = digits;
}

void _RunTimeError(const char* message)
{
    using movalt::engine::evaluationPosition;
    const std::string& file = movalt::engine::currentFile();
    const std::string lineText = movalt::engine::sourceLineText(file, evaluationPosition.line);
    std::string text = message ? message : "";
    if (evaluationPosition.line != 0) text += "\nLine " + std::to_string(evaluationPosition.line) + " : " + lineText;
    text += "\nFile : " + file;
    showRunTimeErrorBox(text);
}

void _RunTimeErrorFunction(const char* message, const char* functionName)
{
    std::string text = message ? message : "";
    text += "\nError in function : ";
    text += functionName ? functionName : "";
    using movalt::engine::evaluationPosition;
    const std::string& file = movalt::engine::currentFile();
    if (evaluationPosition.line > 0)
        text += " - line " + std::to_string(evaluationPosition.line) + " : " +
                movalt::engine::sourceLineText(file, evaluationPosition.line);
    text += "\nFile : " + file;
    showRunTimeErrorBox(text);
}

void _SetCurrentLinePos(int line, int column)
{
    movalt::engine::setEvaluationPosition(line, column, nullptr);
}

void _GetCurrentLinePos(int* line, int* column)
{
    if (line) *line = movalt::engine::evaluationPosition.line;
    if (column) *column = movalt::engine::evaluationPosition.column;
}

void _SetCurrentFile(const char* path)
{
    currentFilePath = path ? path : "";
    movalt::engine::evaluationPosition.file = nullptr;
    currentFileSource = nullptr;
}

void _GetCurrentFile(char* buffer)
{
    movalt::platform::copyBounded(buffer, currentFileSize, movalt::engine::currentFile());
}

bool _IsCurrentFile(const char* path)
{
    // File names compare as the file system compares them.
    return path && movalt::engine::currentFile() == path;
}

void _UserPause(char* caption)
{
    if (GetAppPointer()) {
        InsertBuffer("Pause --");
        InsertBuffer(caption);
        InsertBuffer("\n");
        movalt::platform::ui().pause(caption ? caption : "", GetAppPointer());
    } else {
        MyMessageBox(caption ? caption : "      Pause     ", "User Break", mb::IconInformation);
    }
}

void _SetInterError(int on)
{
    stubNotices = static_cast<unsigned char>(on) != 0;
}

unsigned char _GetInterError()
{
    return stubNotices;
}

void ShowNotInThisVersion()
{
    if (!stubNotices) return;
    movalt::platform::ui().messageBox("Function doesnt exist in this version!", "Movalt for Pelmora",
                                      mb::IconWarning, GetAppPointer());
}

int MathErrorHandler(MathErrorRecord* record)
{
    char text[260];
    std::snprintf(text, sizeof text, "Math Error type %d : %s(%.3f, %.3f)", record->type,
                  record->name ? record->name : "", record->arg1, record->arg2);
    record->result = 0;
    _ctRunTimeError(text);
    return 1;
}

int MathErrorHandlerLong(MathErrorRecordLong* record)
{
    char text[260];
    std::snprintf(text, sizeof text, "Math Error type %d : %s", record->type,
                  record->name ? record->name : "");
    record->result = 0;
    _ctRunTimeError(text);
    return 1;
}
