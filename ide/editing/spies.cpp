/*
 * Takes the selection or the word at the caret as a proposal, lets the user edit it, and adds the
 * confirmed name to the debugger's spy list.
 */
#include "ide/editing/spies.h"

#include <string>

#include "engine/debugger/mark_list.h"
#include "engine/host_link.h"
#include "engine/messages.h"
#include "ide/script_editor.h"
#include "platform/ui_services.h"

namespace movalt::ide {

namespace {
// Spied names are kept to this many characters.
constexpr int spyNameLength = 80;
}

QString wordAtCaret(const ScriptEditor& editor)
{
    if (editor.hasSelectedText())
        return editor.selectedText();
    int line, index;
    editor.getCursorPosition(&line, &index);
    return editor.wordAtLineIndex(line, index);
}

bool addSpyFromEditor(const ScriptEditor& editor)
{
    std::string name = wordAtCaret(editor).left(spyNameLength).toStdString();
    // Confirming an emptied name adds nothing, just like Cancel.
    if (!platform::ui().askString(name, engine::message(engine::Message::AddSpy), spyNameLength, GetAppPointer()) || name.empty())
        return false;
    // The list is created on first use, before it is dereferenced below.
    if (!_GetSpyList())
        _InitSpyList();
    _GetSpyList()->AddVariable(name.c_str());
    return true;
}

}  // namespace movalt::ide
