#pragma once

#include <filesystem>
#include <vector>

#include <QObject>
#include <QPointer>

#include "ide/debug/error_table.h"
#include "ide/debug/local_variables.h"
#include "platform/host_application.h"

class CalcPlus;
class XFunction;

namespace movalt::ide {

class DocumentHost;
class OutputPanes;
class ScriptDocument;
class ScriptEditor;

// The states a run starts or goes on in (the engine's stepping states).
enum class RunMode {
    Run = 0,
    Step = 1,
    ToBreakpoint = 2,
    ToCursor = 3,
    StepOver = 4,
};

// Compiles, runs and debugs the script of the active document with the engine, and answers the
// commands that the engine sends to the host while a script runs (debugger stops, spied variables,
// output windows). Everything happens on the GUI thread: a command that arrives while a script
// runs arrives from inside the run, through the engine's pumping, and may only release or stop it.
class RunController : public QObject, public platform::HostApplication {
    Q_OBJECT
public:
    RunController(DocumentHost& documents, OutputPanes& panes, QObject* parent = nullptr);
    ~RunController() override;

    // The document that the commands work on, and the editor that shows it.
    void setTarget(ScriptDocument* document, ScriptEditor* editor);
    ScriptDocument* targetDocument() const { return document_; }
    // Runs refused altogether (a restricted start of the program).
    void setRestricted(bool restricted) { restricted_ = restricted; }
    // Whether a compile shows what it compiles and its errors (the list, the box); off while a
    // script named with -x runs.
    void setShowResults(bool show) { showResults_ = show; }
    // The most errors a compile records, at most the table's capacity.
    void setMaximumErrors(int count) { errors_.setLimit(count); }
    int maximumErrors() const noexcept { return errors_.limit(); }

    // The commands. Compile and make report in the message window and the information tree; the
    // run commands release the debugger where it holds, or start a run in their mode.
    bool compile();
    bool make();
    void run() { runOrContinue(RunMode::Run); }
    void step() { runOrContinue(RunMode::Step); }
    void stepOver() { runOrContinue(RunMode::StepOver); }
    void runToBreakpoint() { runOrContinue(RunMode::ToBreakpoint); }
    // Runs the rest of the function where the debugger holds and stops in its caller; a step over
    // outside any function.
    void stepOut();
    // Runs up to the line of the target editor's caret.
    void runToCursor();
    // Ends the run where it is ("User Break..." when the debugger holds).
    void stop();

    // For the frame: while a script runs, closing a document or the program must wait; asking to
    // stop ends the run at its next statement (runEnded follows).
    bool isRunning() const noexcept { return running_; }
    bool isHolding() const;
    void requestStop();

    // The commands the engine sends to the host main window; false for any other command.
    bool handleEngineCommand(int command);

    // Puts the breakpoints of the open editors into the engine's list: before every run, and when
    // they change while the debugger holds.
    void syncBreakpoints();

    // Brings a file's line (1-based) into view in its editor, opening the file when needed.
    void goToLine(const std::filesystem::path& file, int line, int column, bool highlight);

    // Empties the views of the last compile (the tree, the engine's last shown variable).
    void resetViews();

    // What a failed compile left: the errors in the tree and the message window, a box saying how
    // many there are (or that the failure is unknown), and the first error shown.
    void reportCompileFailure();

    // Error navigation.
    const ErrorTable& errors() const { return errors_; }
    // The errors and warnings of a C++ build replace the table's. The message window keeps the
    // tools' own output.
    void setBuildErrors(const std::vector<TErrorReport>& records, int warnings);
    // What a C++ build left, in the tree. Past the warnings that lead, the first error is shown;
    // with no warnings at all a box first says how many errors there are. Records that are all
    // warnings are only listed.
    void showBuildResult();
    void showError(int index);
    void nextError();
    void previousError();

    // The variables in scope where the debugger holds (none when it does not hold).
    std::vector<LocalVariable> localVariables() const;

signals:
    void runStarted();
    void runEnded();
    // The debugger holds at a line (1-based) of a file.
    void stopped(const QString& file, int line);
    void spyChanged(const QString& name, const QString& value);
    void compileSucceeded();
    // The error table holds the errors.
    void compileFailed();
    // Compile is about to start: the views show nothing of the previous one any more.
    void viewsReset();
    void statusMessage(const QString& text);

private:
    void runOrContinue(RunMode mode);
    bool compileCommand(bool link);
    bool compileScript(bool link);
    void runScript(RunMode mode);
    bool refuseWhileRunning();
    // Moves breakpoints off lines that hold no statement of the compiled program.
    void placeBreakpoints(CalcPlus& program);
    void onDebugStop();
    void clearCurrentLines();

    DocumentHost& documents_;
    OutputPanes& panes_;
    QPointer<ScriptEditor> editor_;
    ScriptDocument* document_ = nullptr;
    ErrorTable errors_;
    bool restricted_ = false;
    bool showResults_ = true;
    bool running_ = false;
    // Whether the message window lists the table's errors, a line each (not a tool's output).
    bool messagesListErrors_ = false;
    // While stepping out: the function to leave.
    const XFunction* leaving_ = nullptr;
    // The user asked the running script to stop (the run then ends as a failure).
    bool stopRequested_ = false;
    // Where the debugger held when the user stopped the run there: the run ends on that line,
    // although the engine's position goes back to the callers as the run winds down.
    std::filesystem::path heldStopFile_;
    int heldStopLine_ = 0;
};

}  // namespace movalt::ide
