#pragma once

#include "ide/script_document.h"

namespace movalt::ide {

// What a document window's commands depend on.
struct DocumentState {
    DocumentKind kind = DocumentKind::PlainText;
    bool cppToolsFound = false;
    bool noRun = false;
    bool debuggerHolding = false;  // the debugger holds a script at a line
    bool running = false;          // a script runs (held or not)
};

// Compile (205) and build (249): never for plain text nor during a run; C++ and resource
// documents only when the C++ tools were found.
bool canCompile(const DocumentState& state);
// Run (206) and step (226): C++ documents, and scripts unless running was switched off; during a
// run only where the debugger holds, to go on.
bool canRun(const DocumentState& state);
// The debugger's and packaging's script commands (229, 259, 220, 808, 807, 266, 234, 264).
bool isScriptCommandEnabled(const DocumentState& state);
// Stop debugging (253): a script, while it runs or the debugger holds it.
bool canStopDebugging(const DocumentState& state);

}  // namespace movalt::ide
