#include "engine/debugger/statement_hook.h"

#include <sstream>
#include <string>

#include "engine/debugger/debug_state.h"
#include "engine/debugger/mark_list.h"
#include "engine/host_link.h"
#include "engine/output_window.h"
#include "engine/run_time_errors.h"
#include "engine/tree/expression.h"
#include "platform/text.h"
#include "platform/ui_services.h"

using movalt::platform::equalsNoCase;

namespace {

constexpr size_t traceTextSize = 256;
constexpr size_t nameSize = 80;
constexpr size_t valueSize = 511;

int32_t lastLine = 0;
std::string lastFile;
std::string variableName;
std::string variableValue;
int32_t variableType = 0;
std::string lastTraceLine;
const Expression* heldStatement = nullptr;

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string traceText(const Expression& node)
{
    std::ostringstream text;
    node.print(text);
    text << " = ";
    node.printValue(text);
    return std::string(movalt::platform::boundedText(text.str(), traceTextSize - 1));
}

// Name and value of a traced "VAR name = value" line.
void recordVariable(const std::string& text, const Expression& node)
{
    std::istringstream words(text);
    std::string keyword;
    std::string name;
    std::string equals;
    words >> keyword >> name >> equals;
    variableName = name.empty() ? std::string("???") : std::string(movalt::platform::boundedText(name, nameSize - 1));
    variableType = node.GetVarId();
    if (name.empty() || equals.empty()) return;
    std::string rest;
    std::getline(words, rest);
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    if (!rest.empty()) variableValue = movalt::platform::boundedText(rest, valueSize - 1);
}

void trace(const Expression& node)
{
    const std::string text = traceText(node);
    const movalt::debugger::TraceOptions& options = movalt::debugger::traceOptions();
    if (startsWithNoCase(text, "VAR") && node.OpClass() != 3) {
        if (options.showVariables) InsertDebugBuffer(text.c_str());
        recordVariable(text, node);
        if (GetAppPointer()) {
            const TMarkList* spies = _GetSpyList();
            if (spies && spies->isVariable(variableName.c_str()) >= 0) movalt::platform::ui().hostCommand(CM_SPY_CHANGED);
            movalt::platform::ui().pumpMessagesWhenDue();
        }
        return;
    }
    const bool shown = (startsWithNoCase(text, "BEGIN") && options.showBlocks) ||
                       (startsWithNoCase(text, "RETURN") && options.showReturns) ||
                       (node.OpClass() == 3 && options.showTemporaries);
    if (!shown || text == lastTraceLine) return;
    lastTraceLine = text;
    InsertDebugBuffer(text.c_str());
}

bool isStopCandidate(int32_t state, const Expression& node)
{
    if (state == 1 || state == 4) return true;
    const char* file = node.file() ? node.file() : "";
    const TMarkList* breakpoints = _GetBreakPoints();
    if (state >= 2 && breakpoints && breakpoints->IsItem(file, node.GetLine() - 1)) return true;
    if (node.GetLine() == movalt::debugger::cursorLine() && equalsNoCase(file, movalt::debugger::cursorFile())) {
        movalt::debugger::clearCursor();
        return true;
    }
    return false;
}

}  // namespace

void DebugStatementHook(int32_t* state, Expression* node)
{
    const bool candidate = isStopCandidate(*state, *node);
    if (*state > 0) trace(*node);
    if (node->GetLine() == 0) return;
    node->markPosition();
    const char* file = node->file() ? node->file() : "";
    const bool running = *state == 2 || *state == 3;
    const bool sameLine = !running && node->GetLine() == lastLine && equalsNoCase(file, lastFile);
    lastLine = node->GetLine();
    lastFile = file;
    if (!GetAppPointer() || !candidate || sameLine) return;

    heldStatement = node;
    movalt::engine::sendHostCommand(CM_DEBUG_STOP);
    // A wait that nothing can end (the host went away) ends as an abort.
    if (!movalt::platform::ui().waitUntil([] { return _GetCurrentWait() == 0; }))
        _SetCurrentDebugState(movalt::debugger::abortState);
    heldStatement = nullptr;
    if (_GetCurrentDebugState() == movalt::debugger::abortState) {
        _RunTimeError("User Break...");
        node->flags = Expression::RunTimeError;
        *state = 0;
        return;
    }
    *state = _GetCurrentDebugState();
    _SetCurrentWait(1);
}

const Expression* HeldStatement()
{
    return heldStatement;
}

void ResetDebugInfo()
{
    lastLine = 0;
    lastFile.clear();
    variableName.clear();
    variableValue.clear();
    variableType = 0;
}

int GetCurrentVarInfo(char* name, char* value)
{
    if (name) movalt::platform::copyBounded(name, nameSize, variableName);
    if (value) movalt::platform::copyBounded(value, valueSize, variableValue);
    return variableType;
}
