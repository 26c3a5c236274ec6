/*
 * Joins the run controller to the main window: it settles which document is compiled, run or
 * stepped, turns command ids into calls on the controller, the panes and the side panel, and finds
 * or opens editors for the files the controller names. run follows the active document first,
 * unless a script is running, and ends by emitting stateChanged so that command states are judged
 * again. In the other direction the controller's signals fill or empty the variable list and send
 * a run's start and end out as commands. The target document is shared by these paths and stays
 * set while a pane is active.
 */
#include "ide/app/frame_debugger.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeView>

#include "engine/debugger/mark_list.h"
#include "engine/debugger/statement_hook.h"
#include "engine/lexer/source_path.h"
#include "engine/output_window.h"
#include "ide/app/application.h"
#include "ide/app/main_frame.h"
#include "ide/app/main_status_bar.h"
#include "ide/app/side_panel.h"
#include "ide/debug/view_links.h"
#include "ide/editing/document_enablers.h"
#include "ide/editing/include_source.h"
#include "ide/script_editor.h"
#include "ide/toolchain/include_scan.h"
#include "ide/windows/document_services.h"
#include "ide/windows/movalt_edit_file.h"
#include "platform/message_box.h"
#include "platform/ui_services.h"
#include "platform/text.h"
#include "toolkit/bmp_menu_mdi_client.h"

namespace movalt::ide {

namespace {

using C = CommandId;

// Both sides of the comparison in editorFor go through here, so an open document and a wanted file
// are matched in the same form.
std::string canonicalName(const std::filesystem::path& file)
{
    return lexer::canonicalSourcePath(file.string());
}

}  // namespace

// Members are built in the order the class declares them, not in the order of this list: the spies
// must stay declared before the panel, and the panes before the controller, which are constructed
// with them. The controller also gets this object as its DocumentHost here, before the views are
// linked.
FrameDebugger::FrameDebugger(TMDIFileApp& app, TMyOneFrame& frame)
    : app_(app),
      frame_(frame),
      panel_(std::make_unique<DebuggerPanel>(spies_)),
      controller_(*this, panes_),
      variableView_(new QTreeView)
{
    // A Qt view does not take ownership of its model, so the model stays a member while the view
    // itself goes to the side panel.
    variableView_->setModel(&variables_);
    variableView_->setRootIsDecorated(false);
    frame_.sidePanel()->setVariableList(variableView_);
    // Qt calls slots in the order they were connected. The variables are therefore filled before
    // stateChanged goes out for the same stop, and emptied before the RunEnded command is sent.
    connect(&controller_, &RunController::stopped, this, &FrameDebugger::showVariables);
    connect(&controller_, &RunController::runEnded, this, &FrameDebugger::hideVariables);
    // The side panel has the view buttons of the frame's commands: the tree and the list move there.
    frame_.sidePanel()->setInfoWindow(&panel_->infoTree());
    frame_.sidePanel()->setDebugList(&panel_->debugList());
    linkViews(controller_, panel_->infoTree(), panel_->debugList(), panes_);
    connect(panel_.get(), &DebuggerPanel::viewShown, frame_.sidePanel(), &TMyDockableControlBar::setShownView);
    connect(panel_.get(), &DebuggerPanel::dependenciesRequested, this, &FrameDebugger::showProjectFiles);
    connect(&panel_->infoTree(), &InfoTree::fileActivated, this, &FrameDebugger::openProjectFile);
    // Whether a command here or the controller makes a pane, both use the same OutputPanes, and
    // this connection gives the pane its window in the frame.
    connect(&panes_, &OutputPanes::paneCreated, this, &FrameDebugger::showPane);
    // The tool bar follows a run through the commands that a run's start and end send.
    connect(&controller_, &RunController::runStarted, this, [this] { app_.trigger(C::RunStarted); });
    connect(&controller_, &RunController::runEnded, this, [this] { app_.trigger(C::RunEnded); });
    // The line a view opened its file at is the one that command 239 goes back to.
    connect(&panel_->infoTree(), &InfoTree::functionActivated, this,
            [this](const QString&, int line) { app_.documentServices().pendingLine = line; });
    connect(&panel_->debugList(), &DebugList::markActivated, this,
            [this](const QString&, int line) { app_.documentServices().pendingLine = line; });
    connect(&controller_, &RunController::stopped, this, &FrameDebugger::stateChanged);
    connect(&controller_, &RunController::compileFailed, this, &FrameDebugger::stateChanged);
    connect(&controller_, &RunController::statusMessage, this, [this](const QString& text) {
        frame_.statusBarFields()->setFieldText(MainStatusBar::errorField, text);
        // Now, not at the next turn of the event loop: a compile may hold the window meanwhile.
        frame_.statusBar()->repaint();
    });
}

FrameDebugger::~FrameDebugger()
{
    // Both calls are made while every member still exists. Afterwards the members go in reverse
    // order of declaration: the controller first, then the panel, the spies and the panes.
    controller_.requestStop();
    spies_.clear();
}

// Puts a new pane into a document window of its own. Closing that window deletes it with the pane
// inside, and the pane's destroyed signal then has the commands that depend on it judged again.
void FrameDebugger::showPane(OutEditFile* pane)
{
    QMdiSubWindow* window = frame_.GetClientWindow()->addSubWindow(pane);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(pane, &QObject::destroyed, this, &FrameDebugger::stateChanged);
    // Along the client's foot, under the documents, as wide as the client.
    const QSize area = frame_.GetClientWindow()->viewport()->size();
    // A third of the client's height, but at least 160: a client 600 high gives a pane of 200
    // placed at 400, one 300 high gives 160 placed at 140. In a client lower than 160 the pane
    // starts at 0 and reaches past the foot.
    const int height = std::max(area.height() / 3, 160);
    window->setGeometry(0, std::max(area.height() - height, 0), std::max(area.width(), 320), height);
    window->show();
    // The trace that a debugging run opens goes beside the documents it follows.
    if (pane->kind() == OutEditFile::Kind::Trace && controller_.isRunning()) app_.trigger(CommandId::Tile);
    emit stateChanged();
}

// Replaces all rows at each stop instead of updating them, so a variable that has left the scope
// disappears from the list.
void FrameDebugger::showVariables()
{
    std::vector<VariableListModel::Row> rows;
    for (const LocalVariable& variable : controller_.localVariables())
        rows.push_back({QString::fromStdString(variable.name), QString::fromStdString(variable.value), variable.type});
    variables_.setRows(std::move(rows));
    if (variableView_) variableView_->show();
}

// Connected to the end of a run only: between two stops the rows stay until showVariables replaces
// them.
void FrameDebugger::hideVariables()
{
    variables_.setRows({});
    if (variableView_) variableView_->hide();
}

// With a pane active there is no active document, and the former target is kept. The QPointer
// turns null when the target's window is deleted; the controller is then told that it has no
// document, so it is not left with the old one.
void FrameDebugger::followActiveDocument()
{
    if (TMovaltEditFile* active = app_.activeDocument()) target_ = active;
    if (target_)
        controller_.setTarget(&target_->document(), target_->editor());
    else
        controller_.setTarget(nullptr, nullptr);
}

void FrameDebugger::watch(TMovaltEditFile& document)
{
    // Queued behind the document's own handler, which has changed the margin and the engine's list.
    connect(document.editor(), &ScriptEditor::breakpointToggleRequested, this, [this] {
        // Asked when the queued call arrives, not at the click, so a debugger released in between
        // is left alone.
        if (controller_.isHolding()) controller_.syncBreakpoints();
    }, Qt::QueuedConnection);
}

void FrameDebugger::showFunctions()
{
    // The reset comes first, so that it cannot act on the functions just put into the tree.
    controller_.resetViews();
    panel_->infoTree().showFunctions();
}

void FrameDebugger::showProjectFiles()
{
    // The active document hands over its files; under a pane, the last document's show.
    published_ = nullptr;
    // The answer comes through publishFiles, which sets published_. It is read right after this
    // call, so the command must be carried out before trigger returns. If it is still null, no
    // document answered and the target is used.
    app_.trigger(C::PublishFiles);
    TMovaltEditFile* source = published_ ? published_.data() : target_.data();
    // Only a C++ document with a file name and no stored errors replaces the tree's contents;
    // listed errors would otherwise be pushed out of view.
    if (source && source->document().kind() == DocumentKind::Cpp && source->document().hasFileName() &&
        controller_.errors().storedCount() == 0) {
        controller_.resetViews();
        // The document comes first and its package files follow, then each one is scanned for
        // includes: main.cpp with a.cpp and b.h in its list gives three entries.
        std::vector<ProjectFile> files{{source->document().fileName().string(), {}}};
        for (const std::string& file : source->packageFiles().files) files.push_back({file, {}});
        for (ProjectFile& file : files) file.includes = scanIncludes(file.path);
        panel_->infoTree().showDependencies(files);
        panel_->setShown(DebuggerPanel::ShowDependencies);
    }
    // Otherwise the tree keeps what it shows, and the pressed button stays that of the list's view
    // (a loaded project's breakpoints or spies).
}

// An empty includingFile means that name is already the path to open. Otherwise name is only what
// an include line says, and it has to be searched for as the including file would see it.
void FrameDebugger::openProjectFile(const QString& name, const QString& includingFile)
{
    std::filesystem::path file = name.toStdString();
    if (!includingFile.isEmpty()) {
        // The search takes a whole include line: for b.h named in /p/src/a.cpp it gets #include
        // "b.h" and the folder /p/src, together with the C++ options.
        const std::string line = "#include \"" + name.toStdString() + "\"";
        const IncludedFile included =
            findIncludedFile(line, std::filesystem::path(includingFile.toStdString()).parent_path(), app_.options().cpp);
        if (!included.error.empty()) {
            platform::ui().messageBox(included.error, "Movalt", platform::mb::Ok | platform::mb::IconWarning, nullptr);
            return;
        }
        file = included.file;
    }
    // The path can be empty without an error having been reported, and then nothing is opened.
    if (!file.empty()) editorFor(file);
}

// Looks among the open documents first and loads the file only when none matches, so a file is not
// opened twice. Null means that it is not a regular file or could not be opened. The editor
// belongs to its window; the caller only borrows it.
ScriptEditor* FrameDebugger::editorFor(const std::filesystem::path& file)
{
    const std::string wanted = canonicalName(file);
    for (TMovaltEditFile* document : app_.documents()) {
        // Documents without a file name have no path to compare and are passed over. Upper and
        // lower case count as equal.
        if (!document->document().hasFileName() ||
            !platform::equalsNoCase(canonicalName(document->document().fileName()), wanted))
            continue;
        // A document that is not inside an MDI window cannot be brought forward, but its editor is
        // still returned.
        if (auto* window = qobject_cast<QMdiSubWindow*>(document->parentWidget()))
            frame_.GetClientWindow()->setActiveSubWindow(window);
        return document->editor();
    }
    // With an error_code the test does not throw: a path that cannot be examined counts as no
    // file.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    TMovaltEditFile* opened = app_.OpenDocument(file.string(), false, true);
    return opened ? opened->editor() : nullptr;
}

// Lists named documents only. The editor pointers last no longer than their windows, so the list
// is made afresh at each call.
std::vector<DocumentHost::OpenEditor> FrameDebugger::openEditors()
{
    std::vector<OpenEditor> editors;
    for (TMovaltEditFile* document : app_.documents())
        if (document->document().hasFileName()) editors.push_back({document->document().fileName(), document->editor()});
    return editors;
}

// While a run is under way, held or not, these commands act on the script already running. The
// answer is then false, and run() does not ask for a file name in the middle of it.
bool FrameDebugger::startsFromTheFile(CommandId id) const
{
    switch (id) {
    case C::Compile: case C::Make: case C::Run: case C::Step: case C::NextExpression: case C::NextBreakpoint:
    case C::RunToCursor:
        return !controller_.isRunning();
    default:
        return false;
    }
}

// One tree serves several modes, so a selected item counts only in the mode asked for: a selected
// function does not enable the command for a selected error.
bool FrameDebugger::hasSelection(InfoTree::Mode mode) const
{
    InfoTree& tree = panel_->infoTree();
    return tree.mode() == mode && tree.currentIndex().isValid();
}

// True means that the command may go on, not that there is a file: it is also the answer without a
// target and for documents that are not scripts.
bool FrameDebugger::namedForTheRun()
{
    // The engine compiles a script from its file: a new one is given a name first, as a C++
    // document is; a cancel leaves it as it was.
    if (!target_ || target_->document().kind() != DocumentKind::Script || target_->document().hasFileName())
        return true;
    return target_->saveAs();
}

// Must be kept in step with run(). isEnabled falls back on this list, so an id added here without
// a condition there is always enabled.
bool FrameDebugger::handles(CommandId id) const
{
    switch (id) {
    case C::Compile: case C::Make: case C::Run: case C::Step: case C::NextExpression: case C::NextBreakpoint:
    case C::RunToCursor: case C::StopDebugging: case C::NextError: case C::PreviousError: case C::NewMessageWindow:
    case C::ClearMessages: case C::NewDebugWindow: case C::NewOutputWindow: case C::ClearOutputWindow:
    case C::ShowSpies: case C::ShowBreakpoints: case C::ShowBookmarks: case C::ShowWorkspace: case C::ShowProjectFiles:
    case C::ResetViews: case C::CompileFailed: case C::CompileSucceeded: case C::ShowCurrentError:
    case C::ShowSelectedError: case C::OpenSelectedFile: case C::OpenSelectedFunction: case C::SelectedDocumentation:
    case C::ColourHeader: case C::RunStarted: case C::RunEnded: case C::RefreshWorkspace: case C::BuildResult:
        return true;
    default:
        return false;
    }
}

// Judges by the target as last followed and does not follow the active document itself. Without a
// target the state keeps its default kind, and the commands that need a script are off.
bool FrameDebugger::isEnabled(CommandId id) const
{
    const ScriptDocument* document = target_ ? &target_->document() : nullptr;
    DocumentState state;
    if (document) state.kind = document->kind();
    state.noRun = app_.settings().options.noRun;
    state.cppToolsFound = app_.settings().options.cppToolsFound;
    state.debuggerHolding = controller_.isHolding();
    state.running = controller_.isRunning();
    // The run commands wait for a script (C++ builds are not driven from here).
    const bool script = document && document->kind() == DocumentKind::Script;
    switch (id) {
    case C::Compile: case C::Make: return script && canCompile(state);
    case C::Run: case C::Step: return script && canRun(state);
    case C::NextExpression: case C::RunToCursor:
        return isScriptCommandEnabled(state) && canRun(state);
    // With no breakpoint to go to, it would be a plain run.
    case C::NextBreakpoint:
        // The engine's breakpoint list may be null, so that is tested before its count is read.
        return isScriptCommandEnabled(state) && canRun(state) && _GetBreakPoints() && _GetBreakPoints()->GetCount() > 0;
    case C::StopDebugging: return canStopDebugging(state);
    case C::NextError: case C::PreviousError: return controller_.errors().storedCount() > 0;
    // Each New command is allowed only while its window is missing, and clearing messages only
    // while there is a window to clear.
    case C::NewMessageWindow: return panes_.messageWindow() == nullptr;
    case C::ClearMessages: return panes_.messageWindow() != nullptr;
    case C::NewDebugWindow: return panes_.traceWindow() == nullptr;
    case C::ClearOutputWindow: return panes_.lastOutputWindow() != nullptr;
    // The results of a compile or build are shown between runs, never over one.
    case C::CompileFailed: case C::BuildResult: return !controller_.isRunning();
    case C::ShowCurrentError: return controller_.errors().storedCount() > 0;
    case C::ShowSelectedError: return hasSelection(InfoTree::Mode::Errors);
    case C::OpenSelectedFunction: return hasSelection(InfoTree::Mode::Functions);
    case C::SelectedDocumentation:
        return hasSelection(InfoTree::Mode::Functions) || hasSelection(InfoTree::Mode::Extensions);
    case C::OpenSelectedFile: return hasSelection(InfoTree::Mode::Dependencies) || panel_->debugList().hasSelectedMark();
    case C::ColourHeader: return panes_.messageWindow() != nullptr;
    default: return handles(id);
    }
}

void FrameDebugger::run(CommandId id)
{
    // Read before the command is carried out, since the command may end the hold; the focus step
    // at the end needs to know how things stood at the start.
    const bool releasing = controller_.isHolding();
    // The target stays fixed during a run: a window brought forward while the script holds does
    // not become the document that a step works on.
    if (!controller_.isRunning()) followActiveDocument();
    // A cancelled file name ends the command here, before anything is compiled and without
    // stateChanged.
    if (startsFromTheFile(id) && !namedForTheRun()) return;
    switch (id) {
    case C::Compile: controller_.compile(); break;
    case C::Make: controller_.make(); break;
    case C::Run: controller_.run(); break;
    case C::Step: controller_.step(); break;
    case C::NextExpression: controller_.stepOver(); break;
    case C::NextBreakpoint: controller_.runToBreakpoint(); break;
    case C::RunToCursor: controller_.runToCursor(); break;
    case C::StopDebugging: controller_.stop(); break;
    case C::NextError: controller_.nextError(); break;
    case C::PreviousError: controller_.previousError(); break;
    case C::NewMessageWindow: panes_.ensureMessageWindow(); break;
    case C::ClearMessages:
        if (OutEditFile* messages = panes_.messageWindow()) messages->clear();
        break;
    case C::NewDebugWindow: panes_.ensureTraceWindow(); break;
    // Takes the route of the engine's own request for an output window, so both are opened alike.
    case C::NewOutputWindow: controller_.handleEngineCommand(CM_OUTPUT_OPEN); break;
    case C::ClearOutputWindow:
        if (panes_.lastOutputWindow()) ClearOutput();
        break;
    case C::ShowSpies: case C::ShowBreakpoints: case C::ShowBookmarks: case C::ShowWorkspace: case C::ShowProjectFiles:
        // The panel is told the view by its command number, so the id is passed on as it is.
        panel_->show(static_cast<int>(id));
        break;
    case C::ResetViews: controller_.resetViews(); break;
    case C::CompileFailed:
        // Reset before reporting: the other way round, the reset would act on what the report has
        // just shown.
        controller_.resetViews();
        controller_.reportCompileFailure();
        break;
    case C::CompileSucceeded: showFunctions(); break;
    case C::ShowCurrentError: controller_.showError(controller_.errors().current()); break;
    // The selected item does what a double click on it does.
    case C::ShowSelectedError: case C::OpenSelectedFunction: panel_->infoTree().activateCurrent(); break;
    case C::OpenSelectedFile:
        // A dependency selected in the tree goes first; the debugger list is used only without
        // one. isEnabled accepts either, so one of the two is there to open.
        if (hasSelection(InfoTree::Mode::Dependencies))
            panel_->infoTree().activateCurrent();
        else
            panel_->debugList().activateCurrent();
        break;
    case C::SelectedDocumentation: panel_->infoTree().requestCurrentDocumentation(); break;
    case C::ColourHeader: panes_.messageWindow()->colourHeader(); break;
    case C::RefreshWorkspace:
        // Rebuilt only when the list already shows the workspace, so that a refresh does not
        // switch it away from another view.
        if (panel_->debugList().mode() == DebugList::Mode::Workspace) panel_->debugList().showWorkspace();
        break;
    case C::BuildResult: controller_.showBuildResult(); break;
    // RunStarted and RunEnded come here: they need no work of their own but still reach the
    // stateChanged below.
    default: break;
    }
    // Released from a line, the script goes on: the keys go back to the main window's text.
    if (releasing && (id == C::Run || id == C::Step || id == C::NextExpression || id == C::NextBreakpoint ||
                      id == C::RunToCursor || id == C::StopDebugging)) {
        frame_.activateWindow();
        if (target_) target_->editor()->setFocus();
    }
    emit stateChanged();
}

}  // namespace movalt::ide
