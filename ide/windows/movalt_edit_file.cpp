/*
 * Ties an editor widget to a document on disk and carries out the commands the main window sends
 * to it. Text goes from document_ to the editor through show, and back through storeInto just
 * before a save; between the two, the editor holds the current text. Commands arrive by id:
 * handles says which are known, isEnabled whether one applies now, and run does the work.
 * Breakpoints and bookmarks live in the engine's lists, keyed by file path and line, and the
 * margin only mirrors them, so list and margin must change together.
 */
#include "ide/windows/movalt_edit_file.h"

#include <algorithm>
#include <ctime>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include "engine/debugger/debug_state.h"
#include "engine/debugger/mark_list.h"
#include "engine/messages.h"
#include "engine/run_time_errors.h"
#include "ide/app/command_registry.h"
#include "ide/dialogs/editor_font.h"
#include "ide/dialogs/function_dialog.h"
#include "ide/dialogs/goto_line_dialog.h"
#include "ide/dialogs/print_commands.h"
#include "ide/editing/context_menu.h"
#include "ide/editing/document_enablers.h"
#include "ide/editing/help_lookup.h"
#include "ide/editing/include_source.h"
#include "ide/editing/spies.h"
#include "ide/script_editor.h"
#include "ide/script_lexer.h"
#include "ide/windows/document_services.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "platform/ui_services.h"
#include "platform/language.h"

namespace movalt::ide {

namespace {

using C = CommandId;

// Colours lines first to last (0-based, last excluded) again; past the text, up to its end.
void recolourLines(ScriptEditor& editor, int first, int last)
{
    editor.recolor(editor.positionFromLineIndex(first, 0),
                   last < editor.lines() ? editor.positionFromLineIndex(last, 0) : -1);
}
// Sizes the stack array in markBreakpoints and is passed along as its limit.
constexpr int maxMarkedLines = 1000;

QString uiText(engine::Message entry)
{
    return QString::fromUtf8(engine::message(entry));
}

// Returns the button pressed, which CanClose compares with the platform's button ids.
int box(const std::string& text, unsigned type)
{
    return platform::ui().messageBox(text, "Movalt", type, nullptr);
}

std::string filterOf(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Script: return engine::message(engine::Message::ScriptFilter);
    case DocumentKind::Cpp: return "Cpp source|*.cpp;*.c;*.h;*.hpp;*.rc;*.rh|All files|*.*|";
    default: return "Text file|*.txt;*.rtf|All files|*.*|";
    }
}

}  // namespace

TMovaltEditFile::TMovaltEditFile(DocumentServices& services, QWidget* parent)
    : QWidget(parent), services_(services), editor_(new ScriptEditor(this))
{
    // A close that is accepted deletes this object, so no pointer to it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    // Giving the window the focus puts the caret in the text.
    setFocusProxy(editor_);
    editor_->setEditorFont(editorFont(services.options));
    editor_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor_, &QWidget::customContextMenuRequested, this, &TMovaltEditFile::showContextMenu);
    editor_->installEventFilter(this);
    // The main window's keys (Ctrl+L goes to a line, Ctrl+N finds the next...) must reach it.
    for (const QKeySequence& key : windowAccelerators()) {
        // Only single-stroke keys are looked up among the editor's own bindings, since key[0]
        // would be just the first stroke of a longer sequence.
        if (key.count() != 1) continue;
        if (QsciCommand* bound = editor_->standardCommands()->boundTo(key[0].toCombined())) {
            // An editor command can have a main and an alternate key. Only the one that clashes is
            // cleared, so the command stays reachable by the other.
            if (bound->key() == key[0].toCombined()) bound->setKey(0);
            if (bound->alternateKey() == key[0].toCombined()) bound->setAlternateKey(0);
        }
    }
    // Every change of the editor's modified state, including setModified(false) after a save,
    // reaches the title and the status bar through here.
    connect(editor_, &QsciScintilla::modificationChanged, this, [this](bool modified) {
        setWindowModified(modified);
        emit statusChanged();
    });
    // Scintilla sends this when the caret or the selection moves, which the line number in the
    // status depends on.
    connect(editor_, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { emit statusChanged(); });
    connect(editor_, &ScriptEditor::breakpointToggleRequested, this, &TMovaltEditFile::toggleBreakpoint);
    document_.setBackupOnRead(services.options.backup);
    updateTitle();
}

TMovaltEditFile::~TMovaltEditFile() = default;

void TMovaltEditFile::show(const ScriptDocument& document)
{
    editor_->showDocument(document);
    // The marks go in after the text, as they belong to lines of the document just shown.
    markBreakpoints();
    setWindowModified(false);
    updateTitle();
    emit statusChanged();
}

bool TMovaltEditFile::Read(const std::filesystem::path& file)
{
    if (document_.load(file)) {
        // The file was read; a backup that could not be written is not worth a box.
        show(document_);
        return true;
    }
    box("Unable to read file " + file.string() + " from disk.\n" + document_.error(), platform::mb::IconError);
    // Saving the empty text may make a file that is missing, but must never replace one that could
    // not be shown (a device, a file too large to edit).
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone counts as present
    // and its name is not kept.
    const bool missing = !std::filesystem::exists(std::filesystem::symlink_status(file, error));
    // This first call sets the name and the kind. The window's startNew below then reads that name
    // back, shows the empty document and, for a script, adds the header.
    document_.startNew(documentKindOf(file), missing ? file : std::filesystem::path());
    startNew(document_.kind());
    return false;
}

void TMovaltEditFile::adopt(ScriptDocument document)
{
    document_ = std::move(document);
    show(document_);
}

void TMovaltEditFile::startNew(DocumentKind kind)
{
    // Copied before the document is reset and then handed back, so that a name set by Read
    // survives. A document without a name stays untitled.
    const std::filesystem::path name = document_.fileName();
    document_.startNew(kind, name);
    show(document_);
    if (kind == DocumentKind::Script) {
        std::tm now{};
        const std::time_t seconds = std::time(nullptr);
        localtime_r(&seconds, &now);
        editor_->setText(QString::fromStdString(newScriptHeader(now)));
        // goToLine counts from 1, while the constant counts from 0.
        editor_->goToLine(newScriptCaretLine + 1);
        // The header does not count as a change, so closing an untouched new script asks nothing.
        editor_->setModified(false);
    }
}

void TMovaltEditFile::makeUntitled()
{
    document_.forgetFileName();
    updateTitle();
}

bool TMovaltEditFile::isModified() const
{
    return editor_->isModified();
}

QString TMovaltEditFile::displayName() const
{
    return document_.hasFileName() ? QString::fromStdString(document_.fileName().string()) : uiText(engine::Message::Untitled);
}

void TMovaltEditFile::updateTitle()
{
    // Qt replaces "[*]" with its modified mark while setWindowModified is true, and with nothing
    // otherwise.
    setWindowTitle(displayName() + QStringLiteral("[*]"));
}

// These are the ids that run has a case for. A new command needs an entry in both, because
// isEnabled falls back on this list for ids without a condition of their own.
bool TMovaltEditFile::handles(CommandId id) const
{
    switch (id) {
    case C::Save: case C::SaveAs: case C::Undo: case C::Cut: case C::Copy: case C::Paste: case C::SelectAll:
    case C::Delete: case C::DeleteAll: case C::SaveIfNeeded: case C::AddBreakpoint: case C::DeleteBreakpoint:
    case C::ToggleBreakpoint: case C::AddBookmark: case C::DeleteBookmark: case C::MarkBreakpoints:
    case C::AddSpy: case C::GotoLine: case C::Font: case C::Print: case C::PrintPreview: case C::PrinterSetup:
    case C::Help: case C::Win32Help: case C::WxWidgetsHelp: case C::PasteFunction: case C::OpenSource:
    case C::GoToPendingLine: case C::RecolourVisibleLines: case C::PublishFiles: case C::UpdateStatusBar:
    case C::PasteCode: case C::ShowDebugLine:
        return true;
    default:
        return false;
    }
}

bool TMovaltEditFile::isEnabled(CommandId id) const
{
    switch (id) {
    case C::Undo: return editor_->isUndoAvailable();
    case C::Cut: case C::Copy: case C::Delete: return editor_->hasSelectedText();
    // Zero means that no line is pending, as lines count from 1 here.
    case C::GoToPendingLine: return services_.pendingLine != 0;
    case C::PasteCode: return document_.kind() == DocumentKind::Script && !editor_->isReadOnly();
    // Only the window showing the file the debugger is in may go to its line.
    case C::ShowDebugLine: return document_.hasFileName() && _IsCurrentFile(document_.fileName().c_str());
    case C::ToggleBreakpoint: case C::AddSpy:
        return isScriptCommandEnabled({document_.kind(), services_.options.cppToolsFound, services_.options.noRun,
                                       _GetCurrentWait() != 0});
    default: return handles(id);
    }
}

void TMovaltEditFile::run(CommandId id)
{
    // The mark commands call this even when nothing was marked, for example in an untitled
    // document or after a cancelled bookmark name, so the list comes up either way.
    const auto showList = [this](CommandId view) { services_.frameCommand(static_cast<int>(view)); };
    switch (id) {
    case C::Save: save(); break;
    case C::SaveAs: saveAs(); break;
    case C::Undo: editor_->undo(); break;
    case C::Cut: editor_->cut(); break;
    case C::Copy: editor_->copy(); break;
    case C::Paste: editor_->paste(); break;
    case C::SelectAll: editor_->selectAll(); break;
    case C::Delete: editor_->removeSelectedText(); break;
    case C::DeleteAll: editor_->selectAll(); editor_->removeSelectedText(); break;
    case C::SaveIfNeeded:
        // A document without a name is saved even when unmodified, which asks for a name. One with
        // a name is written only if it changed.
        if (!document_.hasFileName()) {
            saveAs();
        } else if (isModified()) {
            save();
        }
        break;
    // The list beside the documents shows the marks that changed.
    case C::AddBreakpoint: addBreakpoint(caretLine()); showList(C::ShowBreakpoints); break;
    case C::DeleteBreakpoint: removeBreakpoint(caretLine()); showList(C::ShowBreakpoints); break;
    case C::ToggleBreakpoint: toggleBreakpoint(caretLine()); showList(C::ShowBreakpoints); break;
    case C::AddBookmark: addBookmark(caretLine()); showList(C::ShowBookmarks); break;
    case C::DeleteBookmark: removeBookmark(caretLine()); showList(C::ShowBookmarks); break;
    case C::MarkBreakpoints: markBreakpoints(); break;
    case C::AddSpy:
        if (addSpyFromEditor(*editor_)) services_.frameCommand(static_cast<int>(C::ShowSpies));
        break;
    case C::GotoLine: goToLineFromUser(*editor_, this); break;
    case C::Font:
        // The choice went into the shared options, so the other editors have to be told to take it
        // too.
        if (chooseEditorFont(services_.options, *editor_, this)) services_.editorFontChanged();
        break;
    case C::Print: services_.printing.print(*editor_, displayName(), services_.options.wrapText, this); break;
    case C::PrintPreview: services_.printing.preview(*editor_, displayName(), services_.options.wrapText, this); break;
    case C::PrinterSetup: services_.printing.setUpPrinter(this); break;
    case C::Help: {
        const HelpLookup::Result found =
            services_.help.lookUp(wordAtCaret(*editor_).trimmed().toStdString(), document_.kind(), services_.options);
        // A result of zero or more means that the word is a script function, whose documentation
        // the main window shows.
        if (found.scriptFunction >= 0) services_.frameCommand(static_cast<int>(C::FunctionDocumentation));
        break;
    }
    case C::Win32Help: {
        const QString word = wordAtCaret(*editor_).trimmed();
        if (word.isEmpty())
            services_.help.openIndex(services_.options);
        else
            services_.help.showWord(word.toStdString(), services_.options);
        break;
    }
    case C::WxWidgetsHelp: HelpLookup::openWxHelp(services_.options); break;
    // The function list appears where the context menu was last asked for; lastClick_ is in screen
    // coordinates.
    case C::PasteFunction: pasteFunction(*editor_, registeredFunctionNames(), lastClick_, this); break;
    case C::GoToPendingLine: editor_->goToLine(services_.pendingLine); break;
    case C::RecolourVisibleLines: {
        const int first = editor_->firstVisibleLine();
        const int shown = static_cast<int>(editor_->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
        recolourLines(*editor_, first, first + shown + 1);
        break;
    }
    case C::PublishFiles:
        if (services_.publishFiles) services_.publishFiles(*this);
        break;
    case C::UpdateStatusBar: emit statusChanged(); break;
    // Code another window put on the clipboard, on a line of its own.
    case C::PasteCode: {
        int line = 0;
        int column = 0;
        // The line is taken before the paste moves the caret, because colouring has to start where
        // the code begins.
        editor_->getCursorPosition(&line, &column);
        // Groups the paste and the line break, so that one undo removes both.
        editor_->beginUndoAction();
        editor_->paste();
        // Nothing is selected after a paste, so this inserts the line break at the caret.
        editor_->replaceSelectedText(QStringLiteral("\n"));
        editor_->endUndoAction();
        recolourLines(*editor_, line, line + 11);
        break;
    }
    case C::ShowDebugLine: {
        int line = 0;
        int column = 0;
        _GetCurrentLinePos(&line, &column);
        editor_->goToLine(line, true);
        break;
    }
    case C::OpenSource: {
        // There are three outcomes: an error to report, a file to open, or neither, when the line
        // names no file and the open dialog is offered instead. An untitled document has an empty
        // parent path.
        const IncludedFile included = findIncludedFile(caretLineText(*editor_).toStdString(),
                                                       document_.fileName().parent_path(), services_.options.cpp);
        if (!included.error.empty())
            box(included.error, platform::mb::IconWarning);
        else if (!included.file.empty())
            services_.openDocument(included.file);
        else
            services_.frameCommand(static_cast<int>(C::Open));
        break;
    }
    default: break;
    }
}

bool TMovaltEditFile::save()
{
    if (!document_.hasFileName()) return saveAs();
    // Checked before the editor's text goes into the document, so a refusal leaves both as they
    // were.
    if (!mayReplaceFileOnDisk(document_)) return false;
    editor_->storeInto(document_);
    if (!document_.save()) {
        // The text stays in the editor and the file on disk as it was: the user can try elsewhere.
        box(document_.error(), platform::mb::IconError);
        return false;
    }
    // Cleared only after the write succeeded; after a failure the text still counts as modified
    // and closing asks again.
    editor_->setModified(false);
    return true;
}

bool TMovaltEditFile::saveAs()
{
    // Goes in as the name to propose and comes back as the name chosen. Cancelling returns before
    // the document is touched.
    std::string file = document_.hasFileName() ? document_.fileName().string() : std::string();
    const std::string folder = document_.hasFileName() ? document_.fileName().parent_path().string() : std::string();
    const char* extension = document_.kind() == DocumentKind::Cpp ? "cpp" : "kzs";
    const std::string title(platform::inInterfaceLanguage({"Save as", "Enregistrer sous"}));
    if (!platform::MyGetSaveFileName(file, filterOf(document_.kind()).c_str(), nullptr, extension,
                                     folder.empty() ? nullptr : folder.c_str(), false, title.c_str()))
        return false;
    editor_->storeInto(document_);
    // Noted first, because saveAs may change the kind along with the extension.
    const DocumentKind before = document_.kind();
    if (!document_.saveAs(file)) {
        box(document_.error(), platform::mb::IconError);
        return false;
    }
    // A new extension colours the text as its new kind.
    if (document_.kind() != before)
        show(document_);
    else
        editor_->setModified(false);
    updateTitle();
    emit fileNameChanged(displayName());
    return true;
}

bool TMovaltEditFile::CanClose()
{
    // Comes before the modified check, so an unmodified document is held open too. scriptRunning
    // may be unset, and calling an empty std::function throws.
    if (_GetCurrentWait() || (services_.scriptRunning && services_.scriptRunning())) {
        platform::ui().messageBox(engine::message(engine::Message::StopDebuggingFirst),
                                  engine::message(engine::Message::StillRunning),
                                  platform::mb::Ok | platform::mb::IconWarning, nullptr);
        return false;
    }
    if (!isModified()) return true;
    const std::string question = displayName().toStdString() + " has been modified.\nDo you want to save the changes?";
    switch (box(question, platform::mb::YesNoCancel | platform::mb::IconQuestion)) {
    // A save that fails or is cancelled returns false, which keeps the window open with its text.
    case platform::mb::IdYes: return save();
    case platform::mb::IdNo: return true;
    default: return false;
    }
}

void TMovaltEditFile::applyEditorFont()
{
    editor_->setEditorFont(editorFont(services_.options));
}

void TMovaltEditFile::showContextMenu(const QPoint& at)
{
    // The point is relative to the editor's viewport, the area inside its scroll frame. It is
    // stored before the menu runs because a command chosen there may place its list by it.
    lastClick_ = editor_->viewport()->mapToGlobal(at);
    // The marks go on the line that was clicked (in the text or its margin), wherever the caret is.
    const auto x = static_cast<unsigned long>(std::max(at.x(), 0));
    const auto position =
        static_cast<int>(editor_->SendScintilla(QsciScintilla::SCI_POSITIONFROMPOINT, x, static_cast<long>(at.y())));
    int line = 0;
    int index = 0;
    editor_->lineIndexFromPosition(position, &line, &index);
    const std::unique_ptr<QMenu> menu =
        buildContextMenu(*editor_, document_.kind(), ScriptLexer::engineWords(), line,
                         [this, line](int command) { runOnLine(static_cast<CommandId>(command), line); }, this);
    menu->exec(lastClick_);
}

void TMovaltEditFile::runOnLine(CommandId id, int line)
{
    // These four skip run, which would use the caret's line. The list beside the documents still
    // follows, as the mark methods ask for it themselves.
    switch (id) {
    case C::AddBreakpoint: addBreakpoint(line); break;
    case C::DeleteBreakpoint: removeBreakpoint(line); break;
    case C::AddBookmark: addBookmark(line); break;
    case C::DeleteBookmark: removeBookmark(line); break;
    default: run(id); break;
    }
}

// F1 in the text asks for help on the word at the caret, as the Help menu does, and F11 for the
// help entry of that word. The text keeps both keys from the window's shortcuts (F1 there opens the
// contents).
bool TMovaltEditFile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != editor_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 && key->key() != Qt::Key_F11) return QWidget::eventFilter(watched, event);
    // With Shift, Ctrl or another modifier the keys keep their usual meaning.
    if (key->modifiers() != Qt::NoModifier) return QWidget::eventFilter(watched, event);
    // Accepting a ShortcutOverride makes Qt deliver the key to the text as a KeyPress instead of
    // firing a shortcut. The command waits for that second event, otherwise one press would run it
    // twice.
    event->accept();
    if (event->type() == QEvent::KeyPress) run(key->key() == Qt::Key_F1 ? C::Help : C::Win32Help);
    return true;
}

int TMovaltEditFile::caretLine() const
{
    int line = 0;
    int index = 0;
    editor_->getCursorPosition(&line, &index);
    return line;
}

// The key under which the engine's lists hold this document's marks. Adding, deleting and looking
// up go through it, so that they use the same spelling; it is empty for an untitled document.
std::string TMovaltEditFile::markFile() const
{
    return document_.fileName().string();
}

void TMovaltEditFile::addBreakpoint(int line)
{
    TMarkList* breakpoints = _GetBreakPoints();
    if (!breakpoints || !document_.hasFileName()) return;
    // Numbered by the list's current size: with two breakpoints in it, the next is "bp 3". The
    // name is only a label, since deletion goes by file and line.
    const std::string name = "bp " + std::to_string(breakpoints->GetCount() + 1);
    breakpoints->AddItem(name.c_str(), markFile().c_str(), line);
    editor_->addBreakpoint(line);
    services_.frameCommand(static_cast<int>(C::ShowBreakpoints));
}

void TMovaltEditFile::removeBreakpoint(int line)
{
    TMarkList* breakpoints = _GetBreakPoints();
    if (!breakpoints || !document_.hasFileName()) return;
    breakpoints->DeleteItem(markFile().c_str(), line);
    editor_->removeBreakpoint(line);
    services_.frameCommand(static_cast<int>(C::ShowBreakpoints));
}

// Serves both the command and the editor's own toggle request. The engine's list, not the margin,
// decides whether the line has a breakpoint.
void TMovaltEditFile::toggleBreakpoint(int line)
{
    const TMarkList* breakpoints = _GetBreakPoints();
    if (breakpoints && breakpoints->IsItem(markFile().c_str(), line))
        removeBreakpoint(line);
    else
        addBreakpoint(line);
    // Going to the next breakpoint depends on there being one.
    emit statusChanged();
}

void TMovaltEditFile::addBookmark(int line)
{
    TMarkList* bookmarks = _GetBookMarks();
    if (!bookmarks || !document_.hasFileName()) return;
    std::string name = "Bk " + std::to_string(bookmarks->GetCount() + 1);
    // The proposed name is edited in place. Cancelling returns before the list or the margin has
    // changed.
    if (!platform::ui().askString(name, engine::message(engine::Message::Bookmark), 40, nullptr)) return;
    bookmarks->AddItem(name.c_str(), markFile().c_str(), line);
    editor_->addBookmark(line);
    services_.frameCommand(static_cast<int>(C::ShowBookmarks));
}

void TMovaltEditFile::removeBookmark(int line)
{
    TMarkList* bookmarks = _GetBookMarks();
    if (!bookmarks || !document_.hasFileName()) return;
    bookmarks->DeleteItem(markFile().c_str(), line);
    editor_->removeBookmark(line);
    services_.frameCommand(static_cast<int>(C::ShowBookmarks));
}

// Only adds marks and clears none, so marks already in the margin stay.
void TMovaltEditFile::markBreakpoints()
{
    const TMarkList* breakpoints = _GetBreakPoints();
    if (!breakpoints || !document_.hasFileName()) return;
    int lines[maxMarkedLines];
    const int count = breakpoints->GetLines(markFile().c_str(), lines, maxMarkedLines);
    for (int index = 0; index < count; ++index) editor_->addBreakpoint(lines[index]);
}

QString TMovaltEditFile::lineStatus() const
{
    return QString::asprintf(engine::message(engine::Message::LineOfLines), caretLine() + 1, editor_->lines());
}

QString TMovaltEditFile::modifiedStatus() const
{
    return isModified() ? uiText(engine::Message::Modified) : QString();
}

void TMovaltEditFile::closeEvent(QCloseEvent* event)
{
    // closeAgreed_ skips the whole of CanClose, the check for a running script included, so it may
    // be set only once that question has been settled. An ignored event keeps the window, and with
    // it the text, alive.
    if (!closeAgreed_ && !CanClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace movalt::ide
