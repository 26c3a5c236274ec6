/*
 * Builds the editor's context menu for one click, from the state of the editor, the clipboard and
 * the kind of document at that moment. Nothing is updated later, so a new menu is needed for each
 * click. The actions do no work themselves: each one hands its command id to the caller's
 * function.
 */
#include "ide/editing/context_menu.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "engine/messages.h"
#include "ide/script_editor.h"
#include "toolkit/command_action.h"

namespace movalt::ide {

namespace {

QString uiText(engine::Message entry) { return QString::fromUtf8(engine::message(entry)); }

int caretLine(const ScriptEditor& editor)
{
    int line, index;
    editor.getCursorPosition(&line, &index);
    return line;
}

bool knownWord(const ScriptWords& words, const std::string& word)
{
    // A lookup that was not set counts as not knowing the word; calling an empty std::function
    // would throw.
    const auto knows = [&](const std::function<bool(std::string_view)>& lookup) { return lookup && lookup(word); };
    return knows(words.isBuiltin) || knows(words.isKeyword) || knows(words.isScriptFunction);
}

}  // namespace

QString caretLineText(const ScriptEditor& editor)
{
    QString text = editor.text(caretLine(editor));
    // The loop removes both characters of a "\r\n" end, and leaves a last line without a line end
    // as it is.
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

std::unique_ptr<QMenu> buildContextMenu(ScriptEditor& editor, DocumentKind kind, const ScriptWords& words, int line,
                                        std::function<void(int command)> run, QWidget* parent)
{
    auto menu = std::make_unique<QMenu>(parent);
    // The actions belong to the menu object itself, which stays in place when the unique_ptr is
    // returned.
    QMenu* target = menu.get();
    const auto add = [&](int command, const QString& text, bool enabled = true) {
        QAction* action = target->addAction(text);
        toolkit::setCommandId(action, command);
        action->setEnabled(enabled);
        // The id and the function are captured by value, because the action is triggered after
        // this function's parameters are gone.
        QObject::connect(action, &QAction::triggered, target, [run, command] { run(command); });
    };

    const bool selection = editor.hasSelectedText();
    // Cut changes the text, so it needs a writable editor as well as a selection; copy needs only
    // the selection.
    add(editor_command::cut, uiText(engine::Message::Cut), selection && !editor.isReadOnly());
    add(editor_command::copy, uiText(engine::Message::Copy), selection);
    add(editor_command::paste, uiText(engine::Message::Paste),
        !editor.isReadOnly() && !QGuiApplication::clipboard()->text().isEmpty());

    if (kind == DocumentKind::Script) {
        menu->addSeparator();
        // The clicked line decides between adding and deleting, not the caret's line, which may be
        // another one.
        if (editor.hasBreakpoint(line))
            add(editor_command::deleteBreakpoint, uiText(engine::Message::DeleteBreakpoint));
        else
            add(editor_command::addBreakpoint, uiText(engine::Message::AddBreakpoint));
        const auto bookmarks = editor.bookmarkLines();
        if (std::find(bookmarks.begin(), bookmarks.end(), line) != bookmarks.end())
            add(editor_command::deleteBookmark, uiText(engine::Message::DeleteBookmark));
        else
            add(editor_command::addBookmark, uiText(engine::Message::AddBookmark));
        menu->addSeparator();
        add(editor_command::pasteFunction, uiText(engine::Message::PasteFunction));
        const QString selected = editor.selectedText();
        // The whole selection is looked up as one word, so a selection with blanks around a name
        // gets no help entry unless a lookup accepts it in that form.
        if (selection && knownWord(words, selected.toStdString())) {
            menu->addSeparator();
            add(editor_command::helpOnSelection, uiText(engine::Message::HelpOn).replace(QStringLiteral("%s"), selected));
        }
    } else if (kind == DocumentKind::Cpp || kind == DocumentKind::Resource) {
        menu->addSeparator();
        add(editor_command::openSource, QStringLiteral("Open Source"));
    }
    return menu;
}

}  // namespace movalt::ide
