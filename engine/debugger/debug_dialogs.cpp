#include "engine/debugger/debug_dialogs.h"

#include <array>

#include "engine/debugger/debug_state.h"
#include "engine/host_link.h"
#include "engine/messages.h"
#include "platform/ui_services.h"

bool ShowDebugDialog()
{
    _SetCurrentDebugState(movalt::debugger::abortState);
    switch (movalt::platform::ui().debugStepBar(GetAppPointer())) {
    case DebugStepButton: _SetCurrentDebugState(1); return true;
    case DebugRunToBreakButton: _SetCurrentDebugState(2); return true;
    case DebugRunButton: _SetCurrentDebugState(0); return true;
    case DebugStepCancelButton: _SetCurrentDebugState(1); return false;
    default: return false;
    }
}

bool ShowDebugOptions()
{
    movalt::debugger::TraceOptions& options = movalt::debugger::traceOptions();
    std::array<bool, 6> boxes = {options.showVariables,   options.openTraceWindow, options.showBlocks,
                                 options.showReturns,     options.showTemporaries, options.allowCodeChanges};
    if (!movalt::platform::ui().debugOptions(boxes, GetAppPointer())) return false;
    options = {boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5]};
    return true;
}
