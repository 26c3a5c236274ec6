/*
 * Pure decisions on a snapshot of a document window's state; the caller fills the snapshot anew
 * before asking again.
 */
#include "ide/editing/document_enablers.h"

namespace movalt::ide {

bool canCompile(const DocumentState& state)
{
    if (state.running) return false;
    switch (state.kind) {
    case DocumentKind::PlainText: return false;
    case DocumentKind::Cpp:
    case DocumentKind::Resource: return state.cppToolsFound;
    case DocumentKind::Script: return true;
    }
    // Reached only for a value outside the enumeration's cases, which then cannot be compiled.
    return false;
}

bool canRun(const DocumentState& state)
{
    // A held script is still running, so both flags are set and the run may go on.
    if (state.running && !state.debuggerHolding) return false;
    return state.kind == DocumentKind::Cpp || (state.kind == DocumentKind::Script && !state.noRun);
}

bool isScriptCommandEnabled(const DocumentState& state) { return state.kind == DocumentKind::Script; }

bool canStopDebugging(const DocumentState& state)
{
    return state.kind == DocumentKind::Script && (state.running || state.debuggerHolding);
}

}  // namespace movalt::ide
