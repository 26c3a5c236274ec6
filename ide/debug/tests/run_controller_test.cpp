// The run controller with a real editor in a plain window, the engine built in and the debugger
// views beside it, as a user drives them.
#include "ide/debug/run_controller.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "engine/debugger/mark_list.h"
#include "engine/lexer/source_path.h"
#include "engine/messages.h"
#include "ide/debug/document_host.h"
#include "ide/debug/tests/squares_script.h"
#include "ide/debug/view_links.h"
#include "ide/script_document.h"
#include "ide/script_editor.h"
#include "ide/views/debug_list.h"
#include "ide/views/debugger_panel.h"
#include "ide/views/info_tree.h"
#include "ide/views/output_panes.h"
#include "ide/views/spy_table.h"
#include "ide/views/variable_list_model.h"
#include "platform/message_box.h"
#include "platform/testing/temp_dir.h"
#include "platform/text.h"
#include "qt/qt_ui_services.h"
#include "runtime/interpreter.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

using platform::testing::TempDir;

// The real Qt services, with boxes recorded and answered instead of shown.
class RecordingUi : public qtui::QtUiServices {
public:
    // One recorded box; the strings are copies, since the views passed to messageBox need not
    // outlive the call.
    struct Box {
        std::string text;
        std::string caption;
    };
    // Returns at once with IdOk, so a box raised in the middle of a run does not wait for a user.
    // The test reads afterwards what was shown, in the order it was shown.
    int messageBox(std::string_view text, std::string_view caption, unsigned, platform::HostApplication*) override
    {
        boxes.push_back({std::string(text), std::string(caption)});
        return platform::mb::IdOk;
    }
    // Collects over the whole test. A test that expects boxes from a second action clears it
    // first, so that index 0 is again the first box of that action.
    std::vector<Box> boxes;
};

// A plain window with tabs of editors and the views, standing in for the main frame.
class TestWindow : public QWidget, public DocumentHost {
public:
    // Members are initialised in the order of their declaration, not of this list: spies exists
    // before the panel that is built on it, and panel before info and list, which point to parts
    // of the panel. The layouts and the tab widget then take the widgets as children, so the
    // window deletes them.
    TestWindow()
        : tabs(new QTabWidget), panel(new DebuggerPanel(spies)), info(&panel->infoTree()), list(&panel->debugList()),
          variableView(new QTreeView)
    {
        auto* layout = new QHBoxLayout(this);
        auto* side = new QWidget;
        auto* sideLayout = new QVBoxLayout(side);
        sideLayout->addWidget(panel, 2);
        variableView->setModel(&variables);
        variableView->setRootIsDecorated(false);
        sideLayout->addWidget(variableView);
        layout->addWidget(side, 1);
        layout->addWidget(tabs, 3);
        // Output windows and the message window are created on demand during a compile or run, and
        // each becomes a tab at that moment.
        connect(&panes, &OutputPanes::paneCreated, this, [this](OutEditFile* pane) { tabs->addTab(pane, pane->windowTitle()); });
        resize(900, 600);
    }

    // Gives the editor already open for the file, or opens one, and brings its tab to the front
    // either way. Paths are compared in canonical form without regard to case, so a file named
    // differently by the engine still finds its editor instead of opening a second one. The result
    // is null when the file cannot be loaded.
    ScriptEditor* editorFor(const std::filesystem::path& file) override
    {
        for (auto& [path, open] : documents)
            if (platform::equalsNoCase(lexer::canonicalSourcePath(path), lexer::canonicalSourcePath(file.string()))) {
                tabs->setCurrentWidget(open.editor);
                return open.editor;
            }
        // The document is owned by the map entry, but the editor is a plain pointer that has no
        // parent until addTab adopts it. That is why the failed load below must delete it by hand.
        Open open{std::make_unique<ScriptDocument>(), new ScriptEditor};
        if (!open.document->load(file)) {
            delete open.editor;
            return nullptr;
        }
        open.editor->showDocument(*open.document);
        tabs->addTab(open.editor, QString::fromStdString(file.filename().string()));
        tabs->setCurrentWidget(open.editor);
        ScriptEditor* editor = open.editor;
        // The key is the path exactly as given here. document() looks it up by the same spelling,
        // without the tolerant comparison above.
        documents[file.string()] = std::move(open);
        return editor;
    }
    std::vector<OpenEditor> openEditors() override
    {
        std::vector<OpenEditor> editors;
        for (auto& [path, open] : documents) editors.push_back({path, open.editor});
        return editors;
    }
    // The file must have been opened through editorFor under this very path; for any other key,
    // at() throws std::out_of_range.
    ScriptDocument& document(const std::filesystem::path& file) { return *documents.at(file.string()).document; }

    struct Open {
        std::unique_ptr<ScriptDocument> document;
        ScriptEditor* editor;
    };
    std::map<std::string, Open> documents;
    OutputPanes panes;
    SpyTable spies;
    VariableListModel variables;
    QTabWidget* tabs;
    DebuggerPanel* panel;
    InfoTree* info;
    DebugList* list;
    QTreeView* variableView;
};

constexpr const char* squares = testing::squaresScript;

// Drives the controller by script: a test queues the user's commands in atStops, starts a run, and
// the call returns when the run has ended. Meanwhile the stopped handler records each stop and
// plays the next command, so the expectations can follow the run in plain sequence.
class RunControllerTest : public ::testing::Test {
protected:
    // Runs once, before the first fixture is built. The QApplication has to exist by then, because
    // the fixture's members create widgets.
    static void SetUpTestSuite()
    {
        toolkit::testing::qtApplication();
        InitInterpreter(nullptr);
        _set_lang(1);
    }

    RunControllerTest() : controller(window, window.panes)
    {
        ui.setMainWindow(&window);
        // Closes the circle from engine to controller: commands that the engine sends to the
        // host's main window reach handleEngineCommand through these services.
        ui.setCommandHandler([this](int command) { controller.handleEngineCommand(command); });
        platform::installUi(&ui);
        // Takes a snapshot of each stop while the debugger holds, then schedules one command. The
        // variables must be read here, because localVariables() gives none once the debugger no
        // longer holds.
        QObject::connect(&controller, &RunController::stopped, [this](const QString&, int line) {
            stops.push_back(line);
            // Without this, names from an earlier scope would remain, and the checks that a
            // variable is out of scope would fail.
            variables.clear();
            std::vector<VariableListModel::Row> rows;
            for (const LocalVariable& variable : controller.localVariables()) {
                variables[variable.name] = variable.value;
                rows.push_back({QString::fromStdString(variable.name), QString::fromStdString(variable.value), variable.type});
            }
            window.variables.setRows(std::move(rows));
            // The user's next command, once the window has taken the stop in.
            if (!atStops.empty()) {
                // Taken off the queue before it is scheduled, so a stop that follows from this
                // command finds the next one at the front.
                auto next = std::move(atStops.front());
                atStops.pop_front();
                // This handler is called from inside the run, while the controller is still
                // emitting its signal. The zero timer delays the command until control is back in
                // the event loop.
                QTimer::singleShot(0, &window, next);
            } else {
                // With no command left, the run is stopped, so a script that holds more often than
                // the test foresaw ends instead of waiting forever.
                QTimer::singleShot(0, &window, [this] { controller.stop(); });
            }
        });
        linkViews(controller, *window.info, *window.list, window.panes);
        window.show();
    }
    // The body runs before any member is destroyed, so the services are uninstalled while ui still
    // exists, and the spies are removed while the window and its views are still whole.
    ~RunControllerTest() override
    {
        platform::installUi(nullptr);
        window.spies.clear();
    }

    // Writes the script into the test's directory, shows it and makes it the controller's target,
    // as a user does by opening a file and working in it.
    ScriptEditor& open(const std::string& name, const std::string& text)
    {
        const auto file = dir.write(name, text);
        ScriptEditor* editor = window.editorFor(file);
        controller.setTarget(&window.document(file), editor);
        return *editor;
    }
    // The editor counts lines from 0, while the engine's stops and error records count from 1; the
    // result is in the engine's terms.
    static int caretLine(ScriptEditor& editor)
    {
        int line = 0;
        int index = 0;
        editor.getCursorPosition(&line, &index);
        return line + 1;
    }

    // Declared first and so destroyed last, after the window and the controller that work on files
    // in it.
    TempDir dir;
    TestWindow window;
    // Checks the model's signals and indexes at each change that the stops cause. Fatal aborts the
    // test program at the first inconsistency.
    QAbstractItemModelTester variablesTester{&window.variables, QAbstractItemModelTester::FailureReportingMode::Fatal};
    RecordingUi ui;
    // Holds references to the window and its panes, so it is declared after them and destroyed
    // before them.
    RunController controller;
    std::vector<int> stops;
    std::map<std::string, std::string> variables;
    // One command for each stop, the front one first.
    std::deque<std::function<void()>> atStops;
};

TEST_F(RunControllerTest, DebugsAScriptFromBreakpointThroughStepsToItsOutput)
{
    ScriptEditor& editor = open("squares.kzs", squares);
    editor.addBreakpoint(10);
    ASSERT_TRUE(window.spies.add("total"));
    std::map<std::string, std::string> atBreakpoint;
    std::map<std::string, std::string> inFunction;
    // Neither a line nor the -1 that means no mark, so the check below cannot pass if the first
    // command never ran.
    int currentLineAtBreakpoint = -2;
    size_t breakpointRows = 0;
    // The debugger stops after a line's statement has run.
    atStops = {
        [&] {
            atBreakpoint = variables;
            currentLineAtBreakpoint = editor.currentLine();
            // A real click on the panel's button, so the link from button to list is tested too.
            // The rows are counted while the debugger still holds.
            window.panel->button(DebuggerPanel::ShowBreakpoints)->click();
            breakpointRows = window.list->listModel().rows().size();
            window.list->showBreakpoints();
            controller.step();
        },
        [&] { controller.step(); },
        [&] {
            inFunction = variables;
            controller.stepOut();
        },
        [&] {
            // Back in Main: from here up to the caret on the PRINT line, with no breakpoint.
            editor.removeBreakpoint(10);
            editor.setCursorPosition(12, 0);
            controller.runToCursor();
        },
        [&] { controller.run(); },
    };
    controller.runToBreakpoint();

    EXPECT_EQ(stops, (std::vector<int>{11, 10, 4, 11, 13})) << "breakpoint, loop, into square, out, cursor";
    EXPECT_EQ(currentLineAtBreakpoint, 10) << "the current-line mark follows the stop";
    EXPECT_EQ(breakpointRows, 1u) << "the breakpoints button shows the engine's list";
    EXPECT_EQ(atBreakpoint["i"], "1");
    EXPECT_EQ(atBreakpoint["total"], "0") << "the line's assignment has not run yet";
    // Asks with count, because operator[] would insert an empty entry and so make the name
    // present.
    EXPECT_EQ(inFunction.count("i"), 0u) << "the caller's locals are not in the function's scope";
    EXPECT_EQ(inFunction["x"], "2");
    EXPECT_EQ(window.spies.entries().at(0).value, "14") << "the spy follows every assignment";
    // The first command left the list on the breakpoints, and no later one asks for the spies: the
    // view has to come back to them by itself.
    EXPECT_EQ(window.list->mode(), DebugList::Mode::Spies);
    EXPECT_TRUE(window.panel->button(DebuggerPanel::ShowSpies)->isChecked());
    EXPECT_EQ(window.list->listModel().rows().at(0).text, "total = 14");
    ASSERT_NE(window.panes.lastOutputWindow(), nullptr);
    EXPECT_EQ(window.panes.lastOutputWindow()->windowTitle(), "Squares");
    EXPECT_EQ(window.panes.lastOutputWindow()->toPlainText(), "total 14\n");
    EXPECT_FALSE(controller.isRunning());
    EXPECT_EQ(editor.currentLine(), -1) << "the mark goes with the run";
    EXPECT_FALSE(editor.isReadOnly()) << "editable again after the run";
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(RunControllerTest, BreakpointsOnTheFirstLineAndOnLinesWithoutAStatement)
{
    ScriptEditor& editor = open("marks.kzs",
                                "VAR g := 1;\n"
                                "PROCEDURE Main()\n"
                                "  g := g + 1;\n"
                                "  // nothing runs here\n"
                                "  g := g * 2;\n"
                                "END;\n");
    editor.addBreakpoint(0);
    editor.addBreakpoint(3);
    QStringList messages;
    // Drops the cleared status bar and the progress of the compile, which leaves the messages that
    // tell the user something happened to a breakpoint or the run.
    QObject::connect(&controller, &RunController::statusMessage, [&](const QString& text) {
        if (!text.isEmpty() && !text.startsWith("Compiling")) messages << text;
    });
    // With the call below that makes five runs to a breakpoint. The fifth stop finds the queue
    // empty, and the fixture's stop then gives the last message that is checked.
    for (int i = 0; i < 4; ++i) atStops.push_back([&] { controller.runToBreakpoint(); });
    controller.runToBreakpoint();
    // At least two stops are required and not an exact number, since a breakpoint's line may hold
    // more than once.
    ASSERT_GE(stops.size(), 2u);
    EXPECT_EQ(stops.front(), 1) << "a breakpoint on the first line holds";
    EXPECT_EQ(stops.back(), 5) << "the comment's breakpoint moves to the next statement";
    EXPECT_EQ(editor.breakpointLines(), (std::vector<int>{0, 4}));
    // The fixture stops the run once the breakpoints' turns are used up.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains("moved to line 5")) << messages[0].toStdString();
    EXPECT_EQ(messages[1], "Run stopped by the user at line 5 of marks.kzs");
}

// Follows the errors from the table through the box, the message window and the tree to the caret.
// Lines and counts are read from the table rather than written here, so the test does not depend
// on how many errors the compiler derives from the script.
TEST_F(RunControllerTest, CompileErrorsAreListedAndADoubleClickGoesToTheirLine)
{
    ScriptEditor& editor = open("broken.kzs",
                                "PROCEDURE Main()\n"
                                "  VAR a;\n"
                                "  a := ;\n"
                                "  a := 2;\n"
                                "  b := 3;\n"
                                "END;\n");
    EXPECT_FALSE(controller.compile());
    ASSERT_GE(controller.errors().errorCount(), 1);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes[0].caption, "Error");
    OutEditFile* messages = window.panes.messageWindow();
    ASSERT_NE(messages, nullptr);
    const QStringList lines = messages->toPlainText().split('\n');
    // The text has no line break at its end, so splitting it gives exactly one entry for each
    // stored error.
    ASSERT_EQ(lines.size(), controller.errors().storedCount());
    EXPECT_TRUE(lines[0].startsWith("File broken.kzs : ")) << lines[0].toStdString();
    EXPECT_EQ(caretLine(editor), controller.errors().at(0).line) << "the first error is shown at once";

    const int last = controller.errors().storedCount() - 1;
    editor.setCursorPosition(0, 0);
    // A mouse event needs a visible target: the message tab is brought forward and the window
    // waited for before the position of a line is measured.
    window.tabs->setCurrentWidget(messages);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Table indexes start at 0 and selectLine counts from 1, hence the + 1. Selecting also puts
    // the text cursor on the line, and its rectangle gives the point to click.
    messages->selectLine(last + 1, false);
    const QPoint onLine = messages->cursorRect().center();
    // Sent to the viewport, which is the widget that receives the mouse in a scrolling text view;
    // cursorRect() is in its coordinates as well.
    QTest::mouseDClick(messages->viewport(), Qt::LeftButton, {}, onLine);
    EXPECT_EQ(controller.errors().current(), last);
    EXPECT_EQ(caretLine(editor), controller.errors().at(last).line);

    EXPECT_EQ(window.info->mode(), InfoTree::Mode::Errors);
    controller.nextError();
    EXPECT_EQ(controller.errors().current(), 0) << "next wraps after the last error";
    controller.previousError();
    EXPECT_EQ(controller.errors().current(), last) << "and previous before the first";

    // The project's maximum of errors bounds what is listed, not what is counted.
    controller.setMaximumErrors(1);
    ui.boxes.clear();
    EXPECT_FALSE(controller.compile());
    EXPECT_EQ(controller.errors().storedCount(), 1);
    EXPECT_EQ(ui.boxes.at(0).text, std::to_string(controller.errors().errorCount()) + " Error(s) in project. ");
    EXPECT_EQ(messages->toPlainText().count('\n'), 0) << "one line";
}

TEST_F(RunControllerTest, ARunTimeErrorLeavesTheCaretOnItsLine)
{
    ScriptEditor& editor = open("fails.kzs",
                                "PROCEDURE Main()\n"
                                "  VAR a;\n"
                                "  a := 1;\n"
                                "  a := NIL + 1;\n"
                                "  a := 2;\n"
                                "END;\n");
    controller.run();
    EXPECT_FALSE(controller.isRunning());
    ASSERT_EQ(ui.boxes.size(), 1u) << "the engine's own box";
    EXPECT_NE(ui.boxes[0].text.find("Line 4"), std::string::npos) << ui.boxes[0].text;
    EXPECT_EQ(caretLine(editor), 4);
}

// controller.run() does not return while the script loops. What the two timers do happens inside
// that call, through the events that the engine lets through.
TEST_F(RunControllerTest, AnEndlessLoopStaysResponsiveRefusesASecondRunAndStopsFromTheWindow)
{
    ScriptEditor& editor = open("endless.kzs",
                                "PROCEDURE Main()\n"
                                "  VAR i := 0;\n"
                                "  WHILE TRUE DO\n"
                                "    i := i + 1;\n"
                                "  END;\n"
                                "END;\n");
    // The window's own timer must go on ticking while the script loops: the run is stopped only
    // from its fifth tick.
    int ticks = 0;
    // Recorded in the handler and checked after the run, because these states exist only while the
    // script is running.
    bool runningSeen = false;
    bool compileRefused = false;
    bool readOnlyDuringRun = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // The first four ticks are merely counted. On the fifth the ticker stops itself, so ticks
        // stays at exactly 5 however long the run takes to wind down.
        if (++ticks < 5) return;
        ticker.stop();
        runningSeen = controller.isRunning();
        readOnlyDuringRun = editor.isReadOnly();
        // Both compile and run must be refused, each with its own box. stop comes last, since the
        // refusals need a run in progress.
        compileRefused = !controller.compile();
        controller.run();
        controller.stop();
    });
    ticker.start(10);
    bool watchdogFired = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the ticker's handler has not ended the loop within 20 seconds, this does, and the test
    // fails on the flag instead of going on without end.
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        watchdogFired = true;
        controller.stop();
    });
    watchdog.start(20000);
    controller.run();
    watchdog.stop();
    EXPECT_FALSE(watchdogFired);
    EXPECT_EQ(ticks, 5);
    EXPECT_TRUE(runningSeen);
    EXPECT_TRUE(readOnlyDuringRun);
    EXPECT_TRUE(compileRefused);
    // Two boxes and no third: unlike a stop where the debugger holds, stopping a script that is
    // running shows no "User Break..." box.
    ASSERT_EQ(ui.boxes.size(), 2u) << "compile and run refused while running";
    EXPECT_EQ(ui.boxes[0].text, "You must stop the current process.");
    EXPECT_FALSE(controller.isRunning());
    EXPECT_GE(caretLine(editor), 3) << "the caret shows where in the loop the run was stopped";
    EXPECT_LE(caretLine(editor), 5);
}

// What a C++ build left: the warnings that lead are passed over to the first error; with no
// warnings a box counts the errors first; warnings alone are only listed.
TEST_F(RunControllerTest, BuildResultsShowTheFirstErrorPastTheLeadingWarnings)
{
    const std::filesystem::path source = dir.write("walk.cpp", "int a;\nint b;\nint c;\nint d;\n");
    // Builds a record as a build would leave it, with flag 1 for a warning and 0 for an error. The
    // names are cut to the record's fixed fields.
    const auto record = [&](int line, uint8_t flag) {
        TErrorReport report{};
        report.line = line;
        platform::copyBounded(report.file, sizeof report.file, source.string());
        platform::copyBounded(report.message, sizeof report.message, flag ? "unused" : "expected ';'");
        report.flag = flag;
        return report;
    };
    struct Case {
        std::vector<TErrorReport> records;
        int warnings;
        int shownLine;  // the caret's line afterwards, 0 when no error is shown
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {{record(1, 1), record(2, 1), record(3, 0)}, 2, 3, {}},
        {{record(2, 0), record(4, 0)}, 0, 2, {"2 Error(s) in project. "}},
        {{record(1, 1), record(4, 1)}, 2, 0, {}},
        {{}, 0, 0, {"Unknown Error in file."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records.size());
        ScriptEditor& editor = *window.editorFor(source);
        editor.setCursorPosition(0, 0);
        ui.boxes.clear();
        controller.setBuildErrors(c.records, c.warnings);
        controller.showBuildResult();
        std::vector<std::string> boxes;
        for (const auto& box : ui.boxes) boxes.push_back(box.text);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(caretLine(editor), c.shownLine == 0 ? 1 : c.shownLine);
        // For a failure without records just the box and the caret are checked, not the tree.
        if (!c.records.empty()) {
            EXPECT_EQ(window.info->mode(), InfoTree::Mode::Errors);
            EXPECT_EQ(window.info->treeModel().rowCount(), static_cast<int>(c.records.size()));
        }
    }
}

// Each activation of a recursion has its own locals; a by-reference parameter shows the caller's
// variable as the levels below left it.
TEST_F(RunControllerTest, TheVariablesShownInARecursionAreThoseOfTheActivationThatHolds)
{
    open("grow.kzs",
         "PROCEDURE grow(s, n)\n"
         "  VAR here;\n"
         "  here := n * 10;\n"
         "  IF n > 0 THEN grow(*s, n - 1); END;\n"
         "  s := s + Str(here) + \";\";\n"
         "END;\n"
         "PROCEDURE Main()\n"
         "  VAR text;\n"
         "  text := \"go:\";\n"
         "  NewOutput(\"Grow\");\n"
         "  grow(*text, 2);\n"
         "  PRINT text, ENDL;\n"
         "END;\n");
    // At the line that lengthens the String, in each activation: n, here, s.
    std::vector<std::vector<std::string>> atLengthening;
    // More steps than the script needs. Were they used up, the fixture would stop the run and its
    // box would break the check at the end that no box was shown.
    for (int i = 0; i < 40; ++i)
        atStops.push_back([&] {
            // The last entry of stops and the variables come from the same stop, the one that this
            // command answers.
            if (stops.back() == 5) atLengthening.push_back({variables["n"], variables["here"], variables["s"]});
            controller.step();
        });
    controller.step();

    // The innermost level lengthens the text first, so the rows go from n = 0 up to n = 2, with
    // here = n * 10. Each s is the text before the level adds its own piece: "go:" becomes "go:0;"
    // at n = 0, and that is what n = 1 finds.
    const std::vector<std::vector<std::string>> expected = {
        {"0", "0", "go:"},
        {"1", "10", "go:0;"},
        {"2", "20", "go:0;10;"},
    };
    EXPECT_EQ(atLengthening, expected);
    // The map was refilled at the last stop, so it describes the place where the debugger held
    // last.
    EXPECT_EQ(variables.count("here"), 0u) << "back in Main, the function's locals are out of scope";
    EXPECT_EQ(variables["text"], "go:0;10;20;");
    ASSERT_NE(window.panes.lastOutputWindow(), nullptr);
    EXPECT_EQ(window.panes.lastOutputWindow()->toPlainText(), "go:0;10;20;\n");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(RunControllerTest, StopWhileHoldingEndsTheRunWithAUserBreak)
{
    open("squares.kzs", squares);
    atStops = {[&] { controller.stop(); }};
    controller.step();
    EXPECT_EQ(stops.size(), 1u);
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The 13 characters are the length of "User Break..."; what follows names the place and is
    // left to the next test.
    EXPECT_EQ(ui.boxes[0].text.substr(0, 13), "User Break...");
    EXPECT_FALSE(controller.isRunning());
}

// Stopped where the debugger holds inside a function: the box, the caret and the status bar all
// name that line, not the caller's line that the run winds down through.
TEST_F(RunControllerTest, StopWhileHoldingInAFunctionEndsTheRunOnTheHeldLine)
{
    ScriptEditor& editor = open("squares.kzs", squares);
    QStringList messages;
    QObject::connect(&controller, &RunController::statusMessage, [&](const QString& text) {
        if (!text.isEmpty() && !text.startsWith("Compiling")) messages << text;
    });
    // Into square's first statement, from Main's loop.
    for (int i = 0; i < 5; ++i) atStops.push_back([&] { controller.step(); });
    atStops.push_back([&] { controller.stop(); });
    controller.step();
    ASSERT_EQ(stops.size(), 6u);
    ASSERT_EQ(stops.back(), 4) << "held in square";
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text.substr(0, 13), "User Break...");
    EXPECT_NE(ui.boxes[0].text.find("Line 4 :"), std::string::npos) << ui.boxes[0].text;
    EXPECT_EQ(caretLine(editor), 4);
    // One message in all: ending the run through the callers must not add a second one with
    // another line.
    EXPECT_EQ(messages, QStringList{"Run stopped by the user at line 4 of squares.kzs"});
    EXPECT_FALSE(controller.isRunning());
}

}  // namespace
}  // namespace movalt::ide
