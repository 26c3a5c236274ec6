#pragma once

#include <filesystem>
#include <vector>

#include <QObject>
#include <QPointer>

#include "ide/app/command_ids.h"
#include "ide/debug/document_host.h"
#include "ide/debug/run_controller.h"
#include "ide/views/debugger_panel.h"
#include "ide/views/output_panes.h"
#include "ide/views/spy_table.h"
#include "ide/views/variable_list_model.h"

class QTreeView;

namespace movalt::ide {

class TMDIFileApp;
class TMovaltEditFile;
class TMyOneFrame;

// Compile, run and debug in the main window: the run controller works on the active document,
// its panes (message, trace and output windows) are document windows of the frame, and the
// information tree and the debugger list fill the side panel.
class FrameDebugger : public QObject, public DocumentHost {
    Q_OBJECT
public:
    FrameDebugger(TMDIFileApp& app, TMyOneFrame& frame);
    ~FrameDebugger() override;

    RunController& controller() { return controller_; }
    const RunController& controller() const { return controller_; }
    OutputPanes& panes() { return panes_; }
    SpyTable& spies() { return spies_; }
    DebuggerPanel& panel() { return *panel_; }
    // The variables in scope where the debugger holds, and their view in the side panel (shown
    // only while it holds).
    VariableListModel& variables() { return variables_; }
    QTreeView* variableView() const { return variableView_.data(); }

    bool handles(CommandId id) const;
    bool isEnabled(CommandId id) const;
    void run(CommandId id);
    // The commands the engine sends to the main window while a script runs; false for others.
    bool handleEngineCommand(int command) { return controller_.handleEngineCommand(command); }

    // The active document becomes what the commands work on (a pane keeps the last document).
    void followActiveDocument();
    // The document window the commands work on: the active one, or the last active under a pane.
    TMovaltEditFile* targetWindow() const { return target_; }
    // A new document window: its margin clicks reach the engine while the debugger holds.
    void watch(TMovaltEditFile& document);

    // The tree shows the functions of the engine's list (after a compile, or a script opened).
    void showFunctions();
    // The project-files view: a C++ document's files with their includes in the tree, when no
    // errors are listed; in any case its button goes down.
    void showProjectFiles();
    // The document whose files the project-files view shows next.
    void publishFiles(TMovaltEditFile& document) { published_ = &document; }

    ScriptEditor* editorFor(const std::filesystem::path& file) override;
    std::vector<OpenEditor> openEditors() override;

signals:
    // A run began or ended, or a pane came or went: the commands' states change.
    void stateChanged();

private:
    // Whether the command compiles or runs the target document's file (none is running).
    bool startsFromTheFile(CommandId id) const;
    // Whether the target document has a file to compile, asking the user for a name when it has
    // none; false when the user cancelled.
    bool namedForTheRun();
    // Whether the information tree shows that mode with an item selected.
    bool hasSelection(InfoTree::Mode mode) const;
    void showPane(OutEditFile* pane);
    // A project file, or a name that one of them includes, opens in a document window.
    void openProjectFile(const QString& name, const QString& includingFile);
    void showVariables();
    void hideVariables();

    TMDIFileApp& app_;
    TMyOneFrame& frame_;
    OutputPanes panes_;
    SpyTable spies_;
    // Owns the view buttons' state; its tree and list live in the side panel.
    std::unique_ptr<DebuggerPanel> panel_;
    RunController controller_;
    VariableListModel variables_;
    // The side panel owns it, and may go first when the program ends.
    QPointer<QTreeView> variableView_;
    QPointer<TMovaltEditFile> target_;
    QPointer<TMovaltEditFile> published_;
};

}  // namespace movalt::ide
