#include "engine/debugger/debug_state.h"

#include "engine/debugger/host_turns.h"

#include "platform/text.h"

namespace movalt::debugger {

int32_t requestedState = abortState;

namespace {
bool waiting = false;
int32_t cursorTargetLine = -1;
std::string cursorTargetFile;
// The file field of the cursor target holds at most 259 bytes.
constexpr size_t cursorFileSize = 260;
}  // namespace

TraceOptions& traceOptions()
{
    static TraceOptions options;
    return options;
}

int32_t cursorLine()
{
    return cursorTargetLine;
}

const std::string& cursorFile()
{
    return cursorTargetFile;
}

void clearCursor()
{
    cursorTargetLine = -1;
    cursorTargetFile.clear();
}

}  // namespace movalt::debugger

using namespace movalt::debugger;

int _GetCurrentDebugState()
{
    return requestedState;
}

void _SetCurrentDebugState(int state)
{
    requestedState = state;
    if (state == abortState)
        attention.fetch_or(abortRequested, std::memory_order_relaxed);
    else
        attention.fetch_and(~abortRequested, std::memory_order_relaxed);
}

void _SetCurrentWait(int flag)
{
    waiting = static_cast<unsigned char>(flag) != 0;
}

unsigned char _GetCurrentWait()
{
    return waiting;
}

void _SetCursorInfo(int line, const char* file)
{
    cursorTargetLine = line;
    cursorTargetFile = movalt::platform::boundedText(file ? file : "", cursorFileSize - 1);
}
