/*
 * Compiles and runs the target script, steers the debugger and shows where errors and stops are. A
 * run goes through compileScript first and then runs the file with a second parser. parser.Run
 * returns only when the script has ended; the windows keep working meanwhile, so further commands
 * reach the same object, and running_ together with HeldStatement() decides whether they continue
 * a held run or are refused. Debugger stops come in through handleEngineCommand. The table errors_
 * is shared by compiles, runs and builds, each of which replaces what it held.
 */
#include "ide/debug/run_controller.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "engine/debugger/debug_state.h"
#include "engine/debugger/host_turns.h"
#include "engine/debugger/mark_list.h"
#include "engine/debugger/statement_hook.h"
#include "engine/extensions/extension_manager.h"
#include "engine/functions/native_function.h"
#include "engine/host_link.h"
#include "engine/lexer/source_path.h"
#include "engine/messages.h"
#include "engine/output_window.h"
#include "engine/parser/calc_plus.h"
#include "engine/run_time_errors.h"
#include "engine/sources/source_folders.h"
#include "engine/tree/expression.h"
#include "ide/debug/document_host.h"
#include "ide/debug/statement_lines.h"
#include "ide/script_document.h"
#include "ide/script_editor.h"
#include "ide/views/output_panes.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "runtime/debug_options.h"
#include "toolkit/ui_text.h"

namespace movalt::ide {

namespace {

namespace mb = platform::mb;

// Often enough for the windows to feel alive, rarely enough to cost a script nothing measurable.
constexpr std::chrono::milliseconds hostTurnInterval{20};

using engine::Message;

const char* text(Message entry)
{
    return engine::message(entry);
}

// The format comes from the message table, so the compiler cannot check it: the values must match
// its placeholders in number and type. Text beyond 1599 characters is cut.
std::string formatted(const char* format, auto... values)
{
    char buffer[1600];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// Where the user stopped a run.
QString stoppedText(const std::filesystem::path& file, int line)
{
    const QString name = QString::fromStdString(file.filename().string());
    const QString text = toolkit::uiText({"Run stopped by the user at line %1 of %2",
                                          "Ex\u00e9cution arr\u00eat\u00e9e par l'utilisateur \u00e0 la ligne %1 de %2"});
    return text.arg(line).arg(name);
}

// Breakpoints, statement lines and the cursor target all go by this form of the path, so that a
// file is found again under the name it was stored with.
std::string engineFile(const std::filesystem::path& file)
{
    return lexer::canonicalSourcePath(file.string());
}

// Changes to a folder for the time of a compile or run, and back.
class FolderChange {
public:
    explicit FolderChange(const std::filesystem::path& folder) : saved_(std::filesystem::current_path(error_))
    {
        // A folder that cannot be entered is no error here: the work goes on in the folder that
        // was current.
        std::error_code ignored;
        std::filesystem::current_path(folder, ignored);
    }
    ~FolderChange()
    {
        // Goes back only when the starting folder could be read; otherwise saved_ names no folder
        // to return to.
        if (!error_) std::filesystem::current_path(saved_, error_);
    }
    FolderChange(const FolderChange&) = delete;
    FolderChange& operator=(const FolderChange&) = delete;

private:
    // Must stay declared before saved_: members are initialised in this order, and the initialiser
    // of saved_ writes its error here.
    std::error_code error_;
    std::filesystem::path saved_;
};

}  // namespace

RunController::RunController(DocumentHost& documents, OutputPanes& panes, QObject* parent)
    : QObject(parent), documents_(documents), panes_(panes)
{
    // A double click on a line of the message window goes to that error.
    connect(&panes_, &OutputPanes::paneCreated, this, [this](OutEditFile* pane) {
        if (pane->kind() == OutEditFile::Kind::Message)
            connect(pane, &OutEditFile::lineActivated, this, [this](int line) {
                // The list has one row for each stored error, so row 1 stands for record 0. After
                // setBuildErrors the rows no longer match the table and a double click does
                // nothing.
                if (messagesListErrors_) showError(line - 1);
            });
    });
    // These lists belong to the engine, not to this object, so ones that already exist are kept
    // with their contents.
    if (!_GetBreakPoints()) _InitBreakList();
    if (!_GetSpyList()) _InitSpyList();
    if (!_GetFuncList()) _InitFuncList();
}

RunController::~RunController()
{
    // Another controller may have taken the place since; only a pointer to this object is cleared,
    // as it would dangle.
    if (GetAppPointer() == this) SetAppPointer(nullptr);
}

void RunController::setTarget(ScriptDocument* document, ScriptEditor* editor)
{
    document_ = document;
    editor_ = editor;
}

// True only while the debugger holds a script at a statement. A script that is running freely has
// running_ set but no held statement.
bool RunController::isHolding() const
{
    return running_ && HeldStatement() != nullptr;
}

bool RunController::refuseWhileRunning()
{
    if (!running_) return false;
    MyMessageBox(text(Message::StopDebuggingFirst), text(Message::StillRunning), mb::IconInformation);
    return true;
}

bool RunController::compile()
{
    return compileCommand(false);
}

bool RunController::make()
{
    return compileCommand(true);
}

bool RunController::compileCommand(bool link)
{
    // The running check stands first because it tells the user why nothing happens; a missing
    // document or one that is no script is refused silently.
    if (refuseWhileRunning() || !document_ || document_->kind() != DocumentKind::Script) return false;
    if (!compileScript(link)) return false;
    MyMessageBox(text(Message::Success), text(Message::CompileStatus), mb::Ok);
    return true;
}

void RunController::resetViews()
{
    ResetDebugInfo();
    emit viewsReset();
}

// The parser reads the file on disk, so the editor's text goes into the document and a modified
// document is saved first. A document without a name, a refused overwrite or a failed save ends
// the compile early, with the earlier errors still in the table.
bool RunController::compileScript(bool link)
{
    resetViews();
    if (editor_) editor_->storeInto(*document_);
    if (!document_->hasFileName()) return false;
    if (document_->isModified()) {
        if (!mayReplaceFileOnDisk(*document_)) return false;
        if (!document_->save()) {
            MyMessageBox(document_->error().c_str(), text(Message::Error), mb::IconWarning);
            return false;
        }
        if (editor_) editor_->setModified(false);
    }
    const std::filesystem::path& path = document_->fileName();
    // The compile holds the window until it ends: the status bar says what it compiles.
    emit statusMessage(showResults_ ? toolkit::uiText({"Compiling %1...", "Compilation en cours : %1"})
                                          .arg(QString::fromStdString(path.string()))
                                    : QString());
    CalcPlus parser(nullptr);
    XUserFunction::Argc = 0;
    SetOutputWindow(nullptr, -1);
    SetAppPointer(nullptr);
    FolderChange folder(path.parent_path());
    parser.File(path.c_str(), 1);
    // The parser gets the record array and a reference to the count and fills the table directly,
    // so the results of the last compile are dropped first.
    errors_.clear();
    const int failed = link ? parser.Make(errors_.records(), errors_.errorCountForEngine(), errors_.limit(), nullptr)
                            : parser.Compile(errors_.records(), errors_.errorCountForEngine(), errors_.limit());
    emit statusMessage({});
    if (panes_.messageWindow()) panes_.messageWindow()->clear();
    if (failed) {
        // A script run from the command line (-x) compiles without showing its results.
        if (showResults_) reportCompileFailure();
        return false;
    }
    // The lines that hold statements are read from the program in parser, so this has to happen
    // before parser goes out of scope. A plain compile leaves the marks where they are.
    if (link) placeBreakpoints(parser);
    emit compileSucceeded();
    return true;
}

void RunController::reportCompileFailure()
{
    emit compileFailed();
    // A compile can fail without recording an error; there is then no line to go to.
    if (errors_.errorCount() == 0) {
        MyMessageBox(text(Message::UnknownError), text(Message::Error), mb::IconWarning);
        return;
    }
    // This is the full count, while the list below stops at the stored ones: 300 errors with a
    // limit of 256 are announced as 300 and listed as 256.
    MyMessageBox(formatted(text(Message::ProjectErrorCount), errors_.errorCount()).c_str(), text(Message::Error), mb::Ok);
    OutEditFile& messages = panes_.ensureMessageWindow();
    messages.clear();
    messagesListErrors_ = true;
    for (int i = 0; i < errors_.storedCount(); ++i) {
        const TErrorReport& error = errors_.at(i);
        const std::string name = std::filesystem::path(error.file).filename().string();
        std::string line = formatted(text(Message::FileErrorLine), name.c_str(), error.message, error.line);
        // A line break left over from the format could add an empty row, and the rows have to
        // match the record numbers for the double click.
        if (!line.empty() && line.back() == '\n') line.pop_back();
        messages.appendLine(QString::fromUtf8(line));
    }
    showError(0);
}

void RunController::setBuildErrors(const std::vector<TErrorReport>& records, int warnings)
{
    // The message window does not list these records, so its rows must not be taken for them.
    messagesListErrors_ = false;
    errors_.clear();
    // Records beyond the capacity are dropped: 300 become 256, and the error count is then 256
    // too.
    const int count = static_cast<int>(std::min<size_t>(records.size(), ErrorTable::capacity));
    std::copy_n(records.begin(), count, errors_.records());
    errors_.errorCountForEngine() = count;
    errors_.setWarningCount(warnings);
}

void RunController::showBuildResult()
{
    const int count = errors_.storedCount();
    if (count == 0) {
        MyMessageBox(text(Message::UnknownError), text(Message::Error), mb::IconWarning);
        return;
    }
    resetViews();
    emit compileFailed();
    // Gives nextError and previousError a defined start even when no record is shown below.
    errors_.setCurrent(0);
    if (errors_.warningCount() == 0) {
        MyMessageBox(formatted(text(Message::ProjectErrorCount), errors_.errorCount()).c_str(), text(Message::Error),
                     mb::IconError);
        showError(0);
        return;
    }
    // Passes over leading records with flag 1: with flags 1, 1, 0 the third record is shown. When
    // all of them have it, the cursor stays where it is.
    int first = 0;
    while (first < count && errors_.at(first).flag == 1) ++first;
    if (first < count) showError(first);
}

void RunController::showError(int index)
{
    // An index outside the stored records ends here, which covers an empty table and a double
    // click below the last error.
    if (!errors_.setCurrent(index)) return;
    const TErrorReport& error = errors_.at(index);
    // A record without a file name is taken to be about the target document.
    const std::filesystem::path file = error.file[0] ? std::filesystem::path(error.file)
                                       : document_    ? document_->fileName()
                                                      : std::filesystem::path();
    const std::string name = file.stem().string();
    const std::string extension = file.extension().string();
    emit statusMessage(QString::fromUtf8(formatted(text(Message::ErrorRow), name.c_str(), extension.c_str(), error.line,
                                                   error.message, index + 1, errors_.errorCount())));
    goToLine(file, error.line, error.column, false);
}

void RunController::nextError()
{
    // On an empty table the index stays 0 and showError turns it down, so the command does
    // nothing.
    errors_.next();
    showError(errors_.current());
}

void RunController::previousError()
{
    errors_.previous();
    showError(errors_.current());
}

void RunController::goToLine(const std::filesystem::path& file, int line, int column, bool highlight)
{
    ScriptEditor* editor = documents_.editorFor(file);
    // The file has been brought to the front by now, so a line of 0 or less shows it without
    // moving the cursor.
    if (!editor || line <= 0) return;
    editor->goToLine(line, highlight);
    // The editor counts lines and columns from 0, the callers from 1; a column of 0 means that
    // none is known.
    if (column > 0) editor->setCursorPosition(line - 1, column - 1);
    editor->setFocus();
}

void RunController::placeBreakpoints(CalcPlus& program)
{
    for (const DocumentHost::OpenEditor& open : documents_.openEditors()) {
        const std::vector<int> marked = open.editor->breakpointLines();
        if (marked.empty()) continue;
        const std::set<int> lines = statementLines(program, engineFile(open.file));
        // A file that the program does not include keeps its marks for another run.
        if (lines.empty()) continue;
        for (int line : marked) {
            if (lines.contains(line + 1)) continue;
            open.editor->removeBreakpoint(line);
            const auto next = lines.upper_bound(line + 1);
            QString where = QString::fromStdString(open.file.filename().string());
            if (next == lines.end()) {
                emit statusMessage(toolkit::uiText({"No statement at or after line %1 of %2: breakpoint removed",
                                                    "Aucune instruction \u00e0 la ligne %1 de %2 ni apr\u00e8s : point d'arr\u00eat retir\u00e9"}).arg(line + 1).arg(where));
                continue;
            }
            // Two marks can move to the same statement, or to one that is already marked; it gets
            // a single breakpoint.
            if (!open.editor->hasBreakpoint(*next - 1)) open.editor->addBreakpoint(*next - 1);
            emit statusMessage(toolkit::uiText({"No statement on line %1 of %2: breakpoint moved to line %3",
                                                "Aucune instruction \u00e0 la ligne %1 de %2 : point d'arr\u00eat d\u00e9plac\u00e9 \u00e0 la ligne %3"}).arg(line + 1).arg(where).arg(*next));
        }
    }
}

void RunController::syncBreakpoints()
{
    TMarkList* breakpoints = _GetBreakPoints();
    // Files that no editor shows keep the breakpoints they have (from a project, say). The list
    // holds the editor's 0-based lines, as the markers do.
    for (const DocumentHost::OpenEditor& open : documents_.openEditors()) {
        const std::string file = engineFile(open.file);
        // The count covers the breakpoints of all files, so the buffer is large enough for those
        // of one file.
        std::vector<int> stale(static_cast<size_t>(breakpoints->GetCount()));
        const int count = breakpoints->GetLines(file.c_str(), stale.data(), static_cast<int>(stale.size()));
        // The lines were copied out first, because deleting changes the list they came from. All
        // of the file's entries go before the editor's marks are added, so marks removed in the
        // editor disappear here too.
        for (int i = 0; i < count; ++i) breakpoints->DeleteItem(file.c_str(), stale[static_cast<size_t>(i)]);
        for (int line : open.editor->breakpointLines()) breakpoints->AddItem("", file.c_str(), line);
    }
}

// Serves both a new run and a held one. For a held run it only changes the state and returns,
// since the script is still inside the parser.Run call that runScript made.
void RunController::runOrContinue(RunMode mode)
{
    if (isHolding()) {
        // The debugger goes on from where it holds; a plain run goes on without stops, but with
        // the windows still working.
        syncBreakpoints();
        _SetCurrentDebugState(mode == RunMode::Run ? 0 : static_cast<int>(mode));
        // The wait is what holds the script; lifting it lets the script go on under the state set
        // just before.
        _SetCurrentWait(0);
        clearCurrentLines();
        return;
    }
    if (refuseWhileRunning()) return;
    runScript(mode);
}

// Notes the function that holds the current statement and takes one step; onDebugStop then
// compares the function at each stop with it. When nothing is held, or the statement is outside
// any function, this is a plain step over.
void RunController::stepOut()
{
    leaving_ = isHolding() ? enclosingFunction(HeldStatement()) : nullptr;
    if (!leaving_) {
        stepOver();
        return;
    }
    runOrContinue(RunMode::Step);
}

void RunController::runToCursor()
{
    if (editor_ && document_) {
        int line = 0;
        int index = 0;
        editor_->getCursorPosition(&line, &index);
        _SetCursorInfo(line + 1, engineFile(document_->fileName()).c_str());
    }
    runOrContinue(RunMode::ToCursor);
}

void RunController::stop()
{
    requestStop();
}

void RunController::requestStop()
{
    if (!running_) return;
    stopRequested_ = true;
    // The position is noted now because runScript asks the engine for it only after the run has
    // ended. heldStopLine_ stays 0 when the script was not held.
    if (isHolding()) {
        char file[261];
        int column = 0;
        _GetCurrentFile(file);
        _GetCurrentLinePos(&heldStopLine_, &column);
        heldStopFile_ = file;
    }
    _SetCurrentDebugState(debugger::abortState);
    // A held script has to be let go as well, or it would never come to see the abort state.
    _SetCurrentWait(0);
}

// Returns only when the script has ended. Slots and commands can run in between, so running_ has
// to be right at each signal it sends.
void RunController::runScript(RunMode mode)
{
    if (!document_ || document_->kind() != DocumentKind::Script || restricted_) return;
    if (!compileScript(true)) return;
    // Remembers whether this run is the one that locked the editor, so that an editor that was
    // read-only before stays so afterwards.
    const bool readOnlyForRun = editor_ && !GetDebugModifCode() && !editor_->isReadOnly();
    if (readOnlyForRun) editor_->setReadOnly(true);
    // Set before runStarted, so that a slot that tries to start another run is refused.
    running_ = true;
    stopRequested_ = false;
    heldStopLine_ = 0;
    emit runStarted();
    const bool debugging = mode != RunMode::Run;
    if (debugging && GetDebugTrace()) panes_.ensureTraceWindow();

    int failed = 0;
    // Where the run failed, or was stopped.
    char failedFile[261] = "";
    int failedLine = 0;
    int failedColumn = 0;
    {
        // This block ends the parser, the host turns and the change of folder before a failure is
        // reported.
        CalcPlus parser(nullptr);
        XUserFunction::Argc = 0;
        SetParser(&parser);
        panes_.registerOutputForRun();
        // The engine knows this object only for the length of the run; the pointer is cleared
        // again as soon as Run returns.
        SetAppPointer(this);
        const std::filesystem::path& path = document_->fileName();
        FolderChange folder(path.parent_path());
        _SetSourcePath(path.c_str());
        _SetParentExtension(this);
        _SetSourcePathToExtension(_GetSourcePath());
        parser.File(path.c_str(), 1);
        // A record in the table after the run therefore comes from the run itself, and the choice
        // of report below depends on that.
        errors_.clear();
        syncBreakpoints();
        const int state = debugging ? static_cast<int>(mode) : 0;
        // The windows keep working during any run, and Stop reaches a script in an endless loop.
        const debugger::HostTurns turns(hostTurnInterval);
        Expression::Debug = state;
        _SetCurrentDebugState(state);
        _SetCurrentWait(debugging ? 1 : 0);
        if (debugging && panes_.traceWindow()) panes_.traceWindow()->clear();
        failed = parser.Run(errors_.records(), errors_.errorCountForEngine(), errors_.limit(), nullptr);
        // Read before the clean-up below, while the engine still has the position where the run
        // ended.
        _GetCurrentFile(failedFile);
        _GetCurrentLinePos(&failedLine, &failedColumn);
        SetAppPointer(nullptr);
        SetParser(nullptr);
        Expression::Debug = 0;
    }
    // Recorded errors are reported by a message. Without any, the engine's last position is all
    // there is, and the cursor goes there.
    if (failed && errors_.errorCount() > 0) {
        MyMessageBox(formatted(text(Message::RunTimeErrorInFile), document_->fileName().c_str()).c_str(), text(Message::Error),
                     mb::IconWarning);
    } else if (failed) {
        std::filesystem::path where = failedFile[0] ? std::filesystem::path(failedFile) : document_->fileName();
        // For a stop while the debugger held, the place noted in requestStop replaces the one read
        // after the run.
        if (stopRequested_ && heldStopLine_ > 0) {
            where = heldStopFile_;
            failedLine = heldStopLine_;
            failedColumn = 0;
        }
        goToLine(where, failedLine, failedColumn, false);
        // The engine tells of a stop only where the debugger held; the user learns of every one.
        if (stopRequested_) emit statusMessage(stoppedText(where, failedLine));
    }
    if (readOnlyForRun && editor_) editor_->setReadOnly(false);
    clearCurrentLines();
    _SetCurrentDebugState(debugger::abortState);
    _SetCurrentWait(0);
    debugger::clearCursor();
    // It belongs to the program that has just ended and must not be compared with a function of
    // the next run.
    leaving_ = nullptr;
    // Cleared before runEnded, so that a slot may start the next run at once.
    running_ = false;
    emit runEnded();
}

void RunController::clearCurrentLines()
{
    for (const DocumentHost::OpenEditor& open : documents_.openEditors()) open.editor->setCurrentLine(-1);
}

// Returns true for the commands it has dealt with; false tells the caller that the command was not
// handled here.
bool RunController::handleEngineCommand(int command)
{
    switch (command) {
    case CM_DEBUG_STOP: onDebugStop(); return true;
    case CM_SPY_CHANGED: {
        char name[80];
        char value[512];
        GetCurrentVarInfo(name, value);
        emit spyChanged(QString::fromUtf8(name), QString::fromUtf8(value));
        return true;
    }
    case CM_OUTPUT_OPEN: panes_.createOutputWindow(QString::fromUtf8(GetOutTitle())); return true;
    case CM_OUTPUT_CLOSE: ClearOutput(); return true;
    default: return false;
    }
}

void RunController::onDebugStop()
{
    if (leaving_) {
        // A stop inside the function being left is not shown: the script is sent on and no window
        // changes.
        if (enclosingFunction(HeldStatement()) == leaving_) {
            // Still inside: go on at once, over any call the function makes.
            _SetCurrentDebugState(static_cast<int>(RunMode::StepOver));
            _SetCurrentWait(0);
            return;
        }
        // The function has been left, so this stop and those after it are shown as usual.
        leaving_ = nullptr;
    }
    char file[261];
    int line = 0;
    int column = 0;
    _GetCurrentFile(file);
    _GetCurrentLinePos(&line, &column);
    // The last stop may have been in another file, so the mark is taken from all open editors
    // before the new line gets it.
    clearCurrentLines();
    goToLine(file, line, 0, true);
    emit stopped(QString::fromUtf8(file), line);
}

std::vector<LocalVariable> RunController::localVariables() const
{
    // Without a held statement the list is empty, since localVariablesAt returns nothing for null.
    return localVariablesAt(isHolding() ? HeldStatement() : nullptr);
}

}  // namespace movalt::ide
