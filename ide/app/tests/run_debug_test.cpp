// Compile, run and debug driven through the real main window's commands, with the engine built in
// and the real Qt services pumping while a script runs.
#include <algorithm>
#include <deque>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

#include "engine/extensions/extension_manager.h"
#include "engine/messages.h"
#include "ide/app/application.h"
#include "ide/app/command_registry.h"
#include "ide/app/frame_cpp_build.h"
#include "ide/app/frame_debugger.h"
#include "ide/app/main_frame.h"
#include "ide/app/main_status_bar.h"
#include "ide/app/side_panel.h"
#include "ide/app/tests/window_keys.h"
#include "ide/debug/tests/squares_script.h"
#include "ide/packaging/tests/program_folder_fixture.h"
#include "ide/script_editor.h"
#include "ide/server_browser/server_browser_dialog.h"
#include "ide/toolchain/cpp_options_dialog.h"
#include "ide/views/info_tree.h"
#include "ide/windows/movalt_edit_file.h"
#include "platform/message_box.h"
#include "qt/debug_options_dialog.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "qt/qt_ui_services.h"
#include "runtime/debug_options.h"
#include "runtime/interpreter.h"
#include "toolkit/bmp_menu_mdi_client.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

using platform::testing::ScopedEnv;
using platform::testing::TempDir;
using C = CommandId;

// The real Qt services (their pump and their nested loop while the debugger holds), with boxes
// recorded and answered instead of shown.
class RecordingUi : public qtui::QtUiServices {
public:
    // The flags are ignored, so a box is answered OK whatever buttons it asks for. A test that
    // needs another answer has to extend this class.
    int messageBox(std::string_view text, std::string_view caption, unsigned, platform::HostApplication*) override
    {
        boxes.push_back({std::string(text), std::string(caption)});
        return platform::mb::IdOk;
    }
    // The key codes the packaging commands ask for: the next queued answer, or a cancel.
    bool askRestrictedString(std::string& value, std::string_view, int maxLength, std::string_view allowed,
                             platform::HostApplication*) override
    {
        // Recorded before the queue is looked at, so that a request that ends in a cancel is
        // counted too.
        keyEntries.push_back({maxLength, std::string(allowed)});
        // An empty queue is the user's cancel: value stays as it came in and the caller gets
        // false.
        if (answers.empty()) return false;
        value = answers.front();
        answers.pop_front();
        return true;
    }
    std::deque<std::string> answers;
    // The length and the characters each key code's entry took.
    std::vector<std::pair<int, std::string>> keyEntries;
    // The files the open dialogs choose: the next queued one, or a cancel.
    bool chooseFiles(platform::FileChoice& choice, platform::HostApplication*) override
    {
        // One queued name serves one dialog. With a single name queued, a second dialog in the
        // same step finds the queue empty and is cancelled.
        if (files.empty()) return false;
        choice.chosen = {files.front()};
        files.pop_front();
        return true;
    }
    std::deque<std::string> files;
    // Folders and links the program would show: recorded, not opened.
    bool openUrl(std::string_view target) override
    {
        opened.emplace_back(target);
        return true;
    }
    std::vector<std::string> opened;
    struct Box {
        std::string text;
        std::string caption;
    };
    // The boxes pile up over the whole test, so a test clears them before a step whose boxes it
    // wants to count from zero.
    std::vector<Box> boxes;
};

// The line numbers, variable values and output that the tests expect of this script hang on its
// text. A change to the shared script has to be followed here.
constexpr const char* squares = testing::squaresScript;

constexpr const char* endless =
    "PROCEDURE Main()\n"
    "  VAR i := 0;\n"
    "  WHILE TRUE DO\n"
    "    i := i + 1;\n"
    "  END;\n"
    "END;\n";

template <class Dialog>
bool isA(QWidget* widget)
{
    // A null widget or one of another class gives false. As a template, each instance has the
    // plain signature bool(QWidget*), so that a table of cases can hold it as a function pointer.
    return dynamic_cast<Dialog*>(widget) != nullptr;
}

// The run commands whose state a run changes.
constexpr C runCommands[] = {C::Compile, C::Run,           C::Step,      C::NextExpression, C::NextBreakpoint,
                             C::RunToCursor, C::StopDebugging, C::NextError, C::MakeKqx};

// Holds one application per test. A test calls start() first, then open(), and drives commands
// through trigger(), runEnabled() or press(). A run started by a command returns when the run is
// over, so what must be seen while the debugger holds is gathered by the functions queued in
// atStops and checked afterwards.
class RunDebugTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: widgets need a QApplication, and the interpreter has to stand before
        // start() builds the application on it.
        toolkit::testing::qtApplication();
        InitInterpreter(nullptr);
        _set_lang(1);
        // start() takes its settings from this folder, so it exists before any test body runs. The
        // documents folder is not made here: one test checks that it is absent on a fresh start.
        std::filesystem::create_directories(dir_ / "program");
    }
    void TearDown() override
    {
        // The application goes first, while the services and the interpreter it may still use are
        // in place. The services are taken out next, since they point at a member of this fixture,
        // and the interpreter closes last.
        app_.reset();
        platform::installUi(nullptr);
        CloseInterpreter();
    }

    TMDIFileApp& start(std::vector<std::string> arguments = {})
    {
        // Arguments are those of the command line, as in start({"-x", file}). What they ask for
        // may happen before this method returns, because the wait at its end pumps events.
        app_ = std::make_unique<TMDIFileApp>(settingsForProgram(dir_ / "program"), std::move(arguments));
        app_->InitMainWindow();
        // The services need the frame as their main window, so this comes after InitMainWindow has
        // made it. They are installed before the window shows, so that a box raised during startup
        // is recorded.
        ui_.setMainWindow(app_->frame());
        // Commands that arrive through the services go to the application itself and not through
        // the actions, so a disabled action does not hold them back.
        ui_.setCommandHandler([this](int command) { app_->trigger(static_cast<CommandId>(command)); });
        platform::installUi(&ui_);
        // Connected before the window shows, because a script named on the command line may
        // already stop during startup.
        QObject::connect(&app_->debugger().controller(), &RunController::stopped, [this](const QString&, int line) {
            stops.push_back(line);
            // Takes the next queued reaction. With none left the run is ended, so a stop that a
            // test did not expect shows up as an extra entry in stops and does not leave the test
            // hanging in the debugger's loop.
            auto next = atStops.empty() ? std::function<void()>([this] { trigger(C::StopDebugging); })
                                        : std::move(atStops.front());
            // The function was moved out above, and its empty shell is dropped here. The queue has
            // not changed since the test above, so the same condition holds for both.
            if (!atStops.empty()) atStops.pop_front();
            // Posted instead of called: the signal's emission ends first, and the step or stop
            // then comes from the event loop that runs while the debugger holds, as a user's
            // command would.
            QTimer::singleShot(0, app_->frame(), next);
        });
        app_->show();
        // A start that takes longer than five seconds is reported, but the test goes on with the
        // application as it is.
        EXPECT_TRUE(QTest::qWaitFor([this] { return app_->started(); }, 5000));
        return *app_;
    }

    TMovaltEditFile& open(const std::string& name, const std::string& text)
    {
        // The text is written to the test's folder first and opened from there, so the document
        // has a file name and compiling or running it asks for none.
        TMovaltEditFile* document = app_->OpenDocument(dir_.write(name, text).string(), false, true);
        // Lets the events that opening has posted run, so that the new window is settled before a
        // test uses it. The reference returned is good until that window is closed.
        QTest::qWait(0);
        return *document;
    }

    // The program folder as it ships, but the test's own: the build's SDK and engine libraries,
    // so that what a C++ build leaves (objects, modules) stays in the test's folder.
    std::filesystem::path programFolderWithSdk() const
    {
        const std::filesystem::path built = std::filesystem::path(MOVALT_BINARY_DIR) / "bin";
        const std::filesystem::path program = dir_ / "program";
        for (const char* entry : {"SDK/Include", "SDK/Lib", "SDK/Template", "libpavok.so", "libtrellum.so"}) {
            // Makes the folder that the link goes into: for "SDK/Include" this is program/SDK,
            // while for "libpavok.so" it is the program folder itself, which SetUp has made.
            std::filesystem::create_directories((program / entry).parent_path());
            // Links rather than copies: the built SDK is read in place, and the SDK folder around
            // the links is a real one of the test's own.
            std::filesystem::create_symlink(built / entry, program / entry);
        }
        return program;
    }

    QAction* action(C id) const { return app_->commands().action(id); }
    // The status bar's error field, where compile and run results are told.
    QLabel* statusField() const { return app_->frame()->statusBar()->findChild<QLabel*>("gadget-102"); }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        testing::pressInDocument(*app_, key, modifiers);
    }
    // As a menu or shortcut would: through the command's action, whatever its state.
    void trigger(C id) const { action(id)->trigger(); }
    // As the user would: once the burst of state changes has enabled the command.
    void runEnabled(C id) const
    {
        // States are refreshed some time after the change that causes them, so an action may still
        // be disabled just after a document opens. On a timeout the failure names the command, and
        // the trigger below then does nothing on a disabled action.
        EXPECT_TRUE(QTest::qWaitFor([this, id] { return action(id)->isEnabled(); }, 5000)) << static_cast<int>(id);
        action(id)->trigger();
    }

    // The enabled state of the run commands, once the burst of changes is in.
    std::map<int, bool> runStates() const
    {
        // Refreshes the states at once, so that this can also be called from inside a run, where
        // waiting would let the script go on.
        app_->updateActions();
        std::map<int, bool> states;
        // Keyed by the command's number, so the whole map can be compared with one from states()
        // and a mismatch prints numbers.
        for (C id : runCommands) states[static_cast<int>(id)] = action(id)->isEnabled();
        return states;
    }
    static std::map<int, bool> states(std::initializer_list<int> enabled)
    {
        std::map<int, bool> result;
        // Commands that are not listed are expected to be disabled, not left unchecked.
        // states({253}) gives nine entries of which 253 alone is true.
        for (C id : runCommands) result[static_cast<int>(id)] = false;
        // A number that is not among runCommands would add an entry that runStates() never has,
        // and the comparison would fail.
        for (int id : enabled) result[id] = true;
        return result;
    }
    // The editor counts lines from 0, while the debugger, the error table and the messages count
    // from 1. A caret at index 10 is returned as 11.
    static int caretLine(const ScriptEditor& editor)
    {
        int line = 0;
        int index = 0;
        editor.getCursorPosition(&line, &index);
        return line + 1;
    }
    // A C++ build runs while the window goes on; true once it has ended.
    bool waitForBuild() const
    {
        // Events are pumped while it waits, which the build needs in order to make progress. With
        // no build going it returns true at once, so it has to follow the command that starts one.
        // After a minute it gives up with false.
        return QTest::qWaitFor([this] { return !app_->cppBuild().isBuilding(); }, 60000);
    }
    static bool isMdiChild(QWidget* pane, QMdiArea& client)
    {
        // The area keeps each pane inside a QMdiSubWindow of its own, so the pane is compared with
        // the inner widget and not with the window in the list.
        for (QMdiSubWindow* window : client.subWindowList())
            if (window->widget() == pane) return true;
        return false;
    }

    // Declared first because the initialiser of documents_ below uses its path, and members are
    // built in the order of declaration.
    TempDir dir_;
    // Points the documents folder, where the settings are looked for, into the test's folder, so
    // that a test neither reads nor changes the settings of the user who runs it.
    ScopedEnv documents_{"XDG_DOCUMENTS_DIR", (dir_ / "documents").string()};
    RecordingUi ui_;
    std::unique_ptr<TMDIFileApp> app_;
    // The lines of the stops in order, counted from 1. They come from the signal, so a stop that
    // the test reacted to is in here as well.
    std::vector<int> stops;
    // What to do at each coming stop, one function per stop. Each has to let the run go on or end
    // it, or the command that started the run does not return.
    std::deque<std::function<void()>> atStops;
};

TEST_F(RunDebugTest, DebugsAScriptFromAMarginBreakpointToItsOutputWindow)
{
    TMDIFileApp& app = start();
    FrameDebugger& debugger = app.debugger();
    ScriptEditor& editor = *open("squares.kzs", squares).editor();
    // The side panel has to show the debugger's own widgets, not copies, or what the debugger
    // fills in would not be seen.
    EXPECT_EQ(app.frame()->sidePanel()->infoWindow(), &debugger.panel().infoTree());
    EXPECT_EQ(app.frame()->sidePanel()->debugList(), &debugger.panel().debugList());
    EXPECT_EQ(runStates(), states({205, 287, 226, 266, 264, 220})) << "before the run: no breakpoint to go to";

    // A click in the margin of line 11.
    const int y = static_cast<int>(
        editor.SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0L, editor.positionFromLineIndex(10, 0)));
    // Halfway across the marker margin, which begins where margin 0 ends. If another margin were
    // put between the two, this sum would have to grow by its width.
    const int x = editor.marginWidth(0) + editor.marginWidth(ScriptEditor::MarkerMargin) / 2;
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, QPoint(x, y + 2));
    // Breakpoint lines are indexes from 0, unlike the lines in stops: the same line is 10 here and
    // 11 there.
    ASSERT_EQ(editor.breakpointLines(), std::vector<int>{10});
    EXPECT_TRUE(QTest::qWaitFor([this] { return action(C::NextBreakpoint)->isEnabled(); }, 2000))
        << "a breakpoint to go to";
    // Added before the run, so that it is evaluated at the stops. Its last value is checked after
    // the run.
    ASSERT_TRUE(debugger.spies().add("total"));

    // Filled in during the stops and checked after the run, because the locals and the variable
    // list are empty by then.
    std::map<int, bool> holdingStates;
    std::map<std::string, std::string> atBreakpoint;
    std::map<std::string, std::string> inFunction;
    // What the side panel's variable list shows, while it shows.
    std::map<QString, QString> shownAtBreakpoint;
    auto shownVariables = [&] {
        std::map<QString, QString> shown;
        // A hidden list counts as an empty one. This is how the check after the run can tell that
        // the list has gone.
        if (!debugger.variableView()->isVisibleTo(app.frame())) return shown;
        const QAbstractItemModel& model = *debugger.variableView()->model();
        for (int row = 0; row < model.rowCount(); ++row)
            shown[model.index(row, 0).data().toString()] = model.index(row, 1).data().toString();
        return shown;
    };
    // Copies the names and values of the routine the script is held in, so what it returns depends
    // on the stop at which it is called.
    auto locals = [&] {
        std::map<std::string, std::string> found;
        for (const LocalVariable& variable : debugger.controller().localVariables()) found[variable.name] = variable.value;
        return found;
    };
    // One function for each expected stop. The breakpoint at 11 is stepped to 10, then into the
    // function at 4; stepping out returns to 11, the run to the cursor holds at 13, and the last
    // function lets the script finish.
    atStops = {
        [&] {
            holdingStates = runStates();
            atBreakpoint = locals();
            shownAtBreakpoint = shownVariables();
            trigger(C::Step);
        },
        [&] { trigger(C::Step); },
        [&] {
            // Held inside the called function, so its own x is found and the caller's i is not.
            inFunction = locals();
            debugger.controller().stepOut();
        },
        [&] {
            // A margin click while holding takes the breakpoint out of the run.
            QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, QPoint(x, y + 2));
            QTest::qWait(0);
            editor.setCursorPosition(12, 0);
            trigger(C::RunToCursor);
        },
        [&] {
            // The user had gone to the list; released, the script goes on and the keys come back.
            debugger.panel().debugList().setFocus();
            trigger(C::Run);
        },
    };
    // Returns after the script has ended: the stops and the functions queued for them happen
    // inside this call.
    trigger(C::NextBreakpoint);

    EXPECT_EQ(stops, (std::vector<int>{11, 10, 4, 11, 13})) << "breakpoint, loop, into square, out, cursor";
    EXPECT_EQ(QApplication::focusWidget(), &editor) << "after the release";
    EXPECT_EQ(holdingStates, states({287, 226, 266, 234, 264, 253})) << "holding: go on or stop, no compile";
    EXPECT_EQ(atBreakpoint["i"], "1");
    EXPECT_EQ(shownAtBreakpoint, (std::map<QString, QString>{{"i", "1"}, {"total", "0"}}));
    EXPECT_TRUE(shownVariables().empty()) << "the list goes when the run ends";
    EXPECT_EQ(debugger.variables().rowCount(), 0);
    // The caller's loop variable must not show among the locals of the called function.
    EXPECT_EQ(inFunction.count("i"), 0u);
    EXPECT_EQ(inFunction["x"], "2");
    EXPECT_EQ(debugger.spies().entries().at(0).value, "14");
    // The list shows an expression as "name = value", with the same value that the spy entry
    // keeps.
    EXPECT_EQ(debugger.panel().debugList().listModel().rows().at(0).text, "total = 14");

    OutEditFile* output = debugger.panes().lastOutputWindow();
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(isMdiChild(output, *app.frame()->GetClientWindow())) << "the output is a window of the frame";
    EXPECT_EQ(output->windowTitle(), "Squares");
    EXPECT_EQ(output->toPlainText(), "total 14\n");
    EXPECT_TRUE(ui_.boxes.empty());

    // The document stays the target while a pane is active.
    app.frame()->GetClientWindow()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(output->parentWidget()));
    // The active window is now the output pane, which cannot be compiled or run. The commands stay
    // enabled because they go on aiming at the script.
    EXPECT_EQ(runStates(), states({205, 287, 226, 266, 264, 220})) << "after the run";
    EXPECT_TRUE(action(C::ClearOutputWindow)->isEnabled());
    trigger(C::ClearOutputWindow);
    EXPECT_EQ(output->toPlainText(), "");
}

// The error of an included file that is not open opens it, and the tree keeps the errors.
TEST_F(RunDebugTest, AnErrorInAnIncludedFileOpensItAndTheErrorsStayListed)
{
    TMDIFileApp& app = start();
    // Written but not opened, so the error in its second line has to bring the file up by itself.
    dir_.write("lib.kzh", "FUNCTION half(x)\n  RETURN x / ;\nEND;\n");
    open("main.kzs", "#include \"lib.kzh\"\nPROCEDURE Main()\n  PRINT half(4), ENDL;\nEND;\n");
    trigger(C::Compile);
    // Stops the test here if the included file did not open, since the checks below read the
    // active document.
    ASSERT_EQ(app.documents().size(), 2u);
    EXPECT_EQ(app.activeDocument()->document().fileName(), dir_ / "lib.kzh");
    EXPECT_EQ(caretLine(*app.activeDocument()->editor()), 2);
    EXPECT_EQ(app.debugger().panel().infoTree().mode(), InfoTree::Mode::Errors);
}

// With the debugger's trace on, a debugging run opens the trace window beside the script.
TEST_F(RunDebugTest, TheTraceWindowOfADebuggingRunIsTiledWithTheDocuments)
{
    // Written before start(), so that the debugger finds the trace switched on when its options
    // are read.
    const auto settings = dir_.write("documents/Movalt/pavok.ini", "[Debug]\nTrace=1\n");
    TMDIFileApp& app = start();
    TMovaltEditFile& document = open("squares.kzs", squares);
    // The step holds at the first statement. No reaction is queued, so the run is ended there, and
    // the trace window stays for the checks.
    trigger(C::Step);
    OutEditFile* trace = app.debugger().panes().traceWindow();
    ASSERT_NE(trace, nullptr);
    // The viewport is the part of the area that the windows share, without the frame or scroll
    // bars around it.
    const QRect client = app.frame()->GetClientWindow()->viewport()->rect();
    const QRect script = document.parentWidget()->geometry();
    const QRect traced = trace->parentWidget()->geometry();
    EXPECT_EQ(script.height(), client.height());
    EXPECT_EQ(traced.height(), client.height());
    // The two widths add up to the full width, so there is neither a gap nor an overlap between
    // them.
    EXPECT_EQ(script.width() + traced.width(), client.width()) << "side by side";
    dir_.write("documents/Movalt/pavok.ini", "[Debug]\nTrace=0\n");
    // The debug options are read by a free function and outlive this fixture. Reading them again
    // with the trace off keeps later tests in the same process from opening trace windows.
    ReadDebugOptions(settings.c_str());
}

TEST_F(RunDebugTest, CompileErrorsGoToTheMessageWindowAndRunTimeErrorsStopAtTheirLine)
{
    TMDIFileApp& app = start();
    ScriptEditor& broken = *open("broken.kzs",
                                 "PROCEDURE Main()\n"
                                 "  VAR a;\n"
                                 "  a := ;\n"
                                 "  a := 2;\n"
                                 "  b := 3;\n"
                                 "END;\n")
                                .editor();
    EXPECT_TRUE(action(C::NewMessageWindow)->isEnabled());
    trigger(C::Compile);
    const RunController& controller = app.debugger().controller();
    // The first and the last error are looked up by index below, and they have to be different
    // ones for the jumps to prove anything.
    ASSERT_GE(controller.errors().storedCount(), 2);
    OutEditFile* messages = app.debugger().panes().messageWindow();
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(isMdiChild(messages, *app.frame()->GetClientWindow()));
    // One line of text for each stored error, with no line break at the end: a trailing one would
    // make split() return one piece more.
    EXPECT_EQ(messages->toPlainText().split('\n').size(), controller.errors().storedCount());
    EXPECT_EQ(runStates()[static_cast<int>(C::NextError)], true);
    EXPECT_FALSE(action(C::NewMessageWindow)->isEnabled()) << "one message window";
    // The first error in the status bar, where it is seen, and seen again after a command's hint.
    EXPECT_TRUE(statusField()->text().startsWith("broken .kzs - line 3 : ")) << statusField()->text().toStdString();
    // The first error's place among the errors counted, so with two of them the text ends in
    // "[1/2]".
    EXPECT_TRUE(statusField()->text().endsWith(QStringLiteral("[1/%1]").arg(controller.errors().errorCount())));
    EXPECT_TRUE(statusField()->isVisible());
    EXPECT_GT(statusField()->width(), app.frame()->statusBar()->width() / 2);
    // A temporary message of QStatusBar hides the ordinary widgets until it is cleared. The field
    // has to come back by itself with the error still in it.
    app.frame()->statusBar()->showMessage("Compiles the current file");
    EXPECT_FALSE(statusField()->isVisible()) << "the hint takes the field's place";
    app.frame()->statusBar()->clearMessage();
    EXPECT_TRUE(statusField()->isVisible());

    // A double click on the last error's line brings its line up in the script.
    const int last = controller.errors().storedCount() - 1;
    // Puts the caret on the first line, where no error is, so that the jump below cannot pass by
    // the caret already being there.
    broken.setCursorPosition(0, 0);
    app.frame()->GetClientWindow()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(messages->parentWidget()));
    // Lines of the message window are counted from 1 here, so the entry at index last is line last
    // + 1. Selecting it also moves the pane's cursor there, and cursorRect() then gives the spot
    // to click.
    messages->selectLine(last + 1, false);
    QTest::mouseDClick(messages->viewport(), Qt::LeftButton, {}, messages->cursorRect().center());
    EXPECT_EQ(caretLine(broken), controller.errors().at(last).line);
    trigger(C::NextError);
    // The double click made the last error the current one, so the next one wraps round to the
    // first.
    EXPECT_EQ(controller.errors().current(), 0);
    EXPECT_EQ(caretLine(broken), controller.errors().at(0).line);
    trigger(C::ClearMessages);
    EXPECT_EQ(messages->toPlainText(), "");

    // The compile above may have left boxes, and the run below is expected to add exactly one.
    ui_.boxes.clear();
    ScriptEditor& fails = *open("fails.kzs",
                                "PROCEDURE Main()\n"
                                "  VAR a;\n"
                                "  a := 1;\n"
                                "  a := NIL + 1;\n"
                                "  a := 2;\n"
                                "END;\n")
                               .editor();
    trigger(C::Run);
    EXPECT_FALSE(controller.isRunning());
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_NE(ui_.boxes[0].text.find("Line 4"), std::string::npos) << ui_.boxes[0].text;
    EXPECT_EQ(caretLine(fails), 4);
}

TEST_F(RunDebugTest, AnEndlessRunKeepsTheWindowAliveRefusesRunCloseAndQuitAndStopsFromTheWindow)
{
    TMDIFileApp& app = start();
    TMovaltEditFile& document = open("endless.kzs", endless);
    const RunController& controller = app.debugger().controller();
    int ticks = 0;
    std::map<int, bool> duringRun;
    bool closedDuringRun = true;
    bool frameClosedDuringRun = true;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // The first four ticks only show that timers fire while the script runs. The fifth does
        // the work.
        if (++ticks < 5) return;
        // Stopped before anything else, because the calls below may pump events and a further tick
        // would run this a second time.
        ticker.stop();
        duringRun = runStates();
        // Does nothing, as the action is disabled during a run. The call after it goes past the
        // action, so the refusal box checked below comes from that one.
        trigger(C::Run);
        app.trigger(C::Run);  // as a script's SendCommand or a shortcut would, past the disabled action
        closedDuringRun = document.parentWidget()->close();
        // The window refuses to close but passes the wish on as a request to stop the script. This
        // ends the run that the test is waiting in.
        frameClosedDuringRun = app.frame()->close();
    });
    ticker.start(10);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the quit did not stop the script, this does after 20 seconds. The test can then fail on
    // its checks and does not hang.
    QObject::connect(&watchdog, &QTimer::timeout, [&] { app.debugger().controller().requestStop(); });
    watchdog.start(20000);

    // Stop from the window: the first request comes from the refused quit; a second stop command
    // would find the run ended.
    trigger(C::Run);
    watchdog.stop();
    EXPECT_EQ(ticks, 5) << "the window's timers ran during the run";
    EXPECT_EQ(duringRun, states({253})) << "a free run can only be stopped";
    EXPECT_FALSE(closedDuringRun);
    EXPECT_FALSE(frameClosedDuringRun);
    EXPECT_TRUE(app.frame()->isVisible());
    EXPECT_FALSE(controller.isRunning());
    ASSERT_GE(ui_.boxes.size(), 2u);
    // The first box is the refused second run, because that comes before the two close calls in
    // the tick.
    EXPECT_EQ(ui_.boxes[0].text, "You must stop the current process.") << "a second run is refused aloud";
    EXPECT_EQ(runStates(), states({205, 287, 226, 266, 264, 220})) << "after the run";
    EXPECT_EQ(app.documents().size(), 1u);
}

TEST_F(RunDebugTest, ABreakpointMovedOffALineWithoutStatementSaysWhereItWent)
{
    TMDIFileApp& app = start();
    ScriptEditor& editor = *open("moved.kzs",
                                 "PROCEDURE Main()\n"
                                 "  // counts\n"
                                 "  PRINT 1, ENDL;\n"
                                 "END;\n")
                                .editor();
    editor.setCursorPosition(1, 0);
    trigger(C::ToggleBreakpoint);
    QString shownAtTheStop;
    atStops = {[&] {
        // Read while the debugger holds, since the text may be replaced when the run goes on. A
        // hidden field counts as empty, so text that nobody could see fails the check.
        shownAtTheStop = statusField()->isVisible() ? statusField()->text() : QString();
        trigger(C::Run);
    }};
    runEnabled(C::NextBreakpoint);
    EXPECT_EQ(stops, std::vector<int>{3});
    EXPECT_EQ(shownAtTheStop, "No statement on line 2 of moved.kzs: breakpoint moved to line 3");
    EXPECT_EQ(editor.breakpointLines(), std::vector<int>{2});
    EXPECT_FALSE(app.debugger().controller().isRunning());
}

TEST_F(RunDebugTest, StopOfAFreeRunEndsItAndSaysWhere)
{
    TMDIFileApp& app = start();
    ScriptEditor& editor = *open("endless.kzs", endless).editor();
    // Ctrl+F2 is the stop command and Alt+X asks to quit. Both have to end the run with the same
    // report and leave the window open.
    for (int key : {Qt::Key_F2, Qt::Key_X}) {
        SCOPED_TRACE(key);
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_F2 ? Qt::ControlModifier : Qt::AltModifier;
        // The key and its modifiers are captured by reference. They are still there when the timer
        // fires, because the run below does not return before the key has stopped it.
        QTimer::singleShot(50, app.frame(), [&] { press(key, modifiers); });
        trigger(C::Run);
        EXPECT_FALSE(app.debugger().controller().isRunning());
        EXPECT_TRUE(app.frame()->isVisible()) << "a quit during a run only stops it";
        EXPECT_TRUE(statusField()->isVisible());
        const int line = caretLine(editor);
        // Which of the three lines of the loop is hit depends on timing, so the text is compared
        // with the line that the caret shows.
        EXPECT_TRUE(line >= 3 && line <= 5) << "in the loop: " << line;
        EXPECT_EQ(statusField()->text(), QStringLiteral("Run stopped by the user at line %1 of endless.kzs").arg(line));
    }
    // The text after << is evaluated only when the check fails, and then there is at least one
    // box, so at(0) finds it.
    EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes.at(0).text;

    // The next run starts with a clean status.
    open("short.kzs", "PROCEDURE Main()\nEND;\n");
    trigger(C::Run);
    EXPECT_EQ(statusField()->text(), "");
}

// What the bundled examples print on the console (tests/examples/name.out) shows in the output
// window that each opens when it is run from the window; those whose dialogs want answers
// (name.actions) are left to the console table. They run from a copy beside their trial, so that
// the window's backup of what it reads stays out of the sources.
TEST_F(RunDebugTest, TheBundledExamplesShowTheirResultsInTheirOutputWindow)
{
    const std::filesystem::path source = std::filesystem::path(MOVALT_SOURCE_DIR);
    // Cuts one section out of the recorded outcome: from "==> output\nhi\n==> end" it returns
    // "hi\n". If no further mark follows, find() gives npos, the length becomes huge and substr()
    // takes the rest.
    const auto consoleOutput = [&](const std::string& example) {
        const std::string outcome = platform::testing::readFile(source / "tests" / "examples" / (example + ".out"));
        const size_t start = outcome.find("==> output\n") + std::string("==> output\n").size();
        return outcome.substr(start, outcome.find("==> ", start) - start);
    };
    TMDIFileApp& app = start();
    // Data placed beside the copied scripts, as it lies beside the originals, so that a script
    // that reads it by its bare name finds it.
    std::filesystem::copy_file(source / "examples" / "walk.c3d", dir_ / "walk.c3d");
    std::vector<std::string> examples;
    for (const auto& entry : std::filesystem::directory_iterator(source / "examples"))
        if (entry.path().extension() == ".kzs" &&
            !std::filesystem::exists(source / "tests" / "examples" / (entry.path().stem().string() + ".actions")))
            examples.push_back(entry.path().stem().string());
    // A directory is listed in no fixed order. Sorting makes runs of the test comparable.
    std::sort(examples.begin(), examples.end());
    // Without this an empty folder would leave the loop below with nothing to do, and the test
    // would pass.
    ASSERT_FALSE(examples.empty()) << "the examples were not found";
    for (const std::string& example : examples) {
        SCOPED_TRACE(example);
        open(example + ".kzs", platform::testing::readFile(source / "examples" / (example + ".kzs")));
        press(Qt::Key_F9, Qt::ControlModifier);
        OutEditFile* output = app.debugger().panes().lastOutputWindow();
        ASSERT_NE(output, nullptr) << "no output window";
        EXPECT_TRUE(output->isVisible());
        EXPECT_EQ(output->toPlainText().toStdString(), consoleOutput(example));
        EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes.at(0).text;
        // Closes the output window along with the script, so that the next example cannot be
        // checked against the output of this one.
        trigger(C::CloseAll);
    }
}

TEST_F(RunDebugTest, ANewScriptIsNamedBeforeItCompilesOrRunsAndACancelLeavesItAsItWas)
{
    TMDIFileApp& app = start();
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    } const cases[] = {
        {Qt::Key_F9, Qt::NoModifier, "compiled.kzs"},
        {Qt::Key_F9, Qt::ControlModifier, "ran.kzs"},
        {Qt::Key_F8, Qt::NoModifier, "stepped.kzs"},
    };
    // The three keys compile, run and step. Each case starts with a new unnamed script in the same
    // application.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trigger(C::NewScript);
        TMovaltEditFile* document = app.activeDocument();
        ASSERT_NE(document, nullptr);
        ScriptEditor& editor = *document->editor();
        editor.setText("PROCEDURE Main()\n  NewOutput(\"Hello\");\n  PRINT \"hello\", ENDL;\nEND;\n");
        const QString text = editor.text();
        // Boxes and stops of the case before are dropped, since this one checks for none at first.
        ui_.boxes.clear();
        stops.clear();

        // Cancelled: no file, no compile, no run, the text as it was.
        press(c.key, c.modifiers);
        // No file name is queued yet, so the first key press ends in a cancelled save dialog. An
        // unnamed document must not go on to compile without its file.
        EXPECT_FALSE(document->document().hasFileName());
        EXPECT_TRUE(document->isModified());
        EXPECT_EQ(editor.text(), text);
        EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes.at(0).text;
        EXPECT_EQ(app.debugger().panes().lastOutputWindow(), nullptr);
        EXPECT_TRUE(stops.empty());

        // Named: saved there, then compiled, run or stepped.
        const std::filesystem::path file = dir_ / c.name;
        // The same key again, this time with one name for the dialog to return.
        ui_.files = {file.string()};
        press(c.key, c.modifiers);
        EXPECT_EQ(document->document().fileName(), file);
        EXPECT_EQ(platform::testing::readFile(file), text.toStdString());
        EXPECT_FALSE(document->isModified());
        if (c.key == Qt::Key_F8) {
            EXPECT_EQ(stops, std::vector<int>{2}) << "stepping stops at the first statement";
        } else if (c.modifiers == Qt::ControlModifier) {
            ASSERT_NE(app.debugger().panes().lastOutputWindow(), nullptr);
            EXPECT_EQ(app.debugger().panes().lastOutputWindow()->toPlainText(), "hello\n");
        } else {
            ASSERT_EQ(ui_.boxes.size(), 1u);
            // Compiling alone gives no output window, so its success is told in a box.
            EXPECT_EQ(ui_.boxes[0].text, "Success");
        }
        trigger(C::CloseAll);
    }
}

TEST_F(RunDebugTest, APackageMadeFromTheWindowImportsUnderItsKeyOnlyAndRunsAsItIs)
{
    TMDIFileApp& app = start();
    open("squares.kzs", squares);
    // The key that the package will ask for when it is imported further down.
    ui_.answers = {"12"};
    trigger(C::MakeKqx);
    ASSERT_EQ(ui_.keyEntries.size(), 1u);
    EXPECT_EQ(ui_.keyEntries[0], std::make_pair(3, std::string("-0123456789 "))) << "a number of three characters";
    std::filesystem::path package;
    // The package is looked for by its extension, so the test does not depend on how its name is
    // formed.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
        if (entry.path().extension() == ".kqx") package = entry.path();
    ASSERT_FALSE(package.empty()) << "no package beside the script";
    ASSERT_FALSE(ui_.boxes.empty());
    EXPECT_NE(ui_.boxes.back().text.find(package.string()), std::string::npos) << ui_.boxes.back().text;

    // Under another key the package is refused and nothing opens; under its key, as a dropped file
    // would, it opens as a new script with no name, out of the recent files.
    ui_.boxes.clear();
    ui_.answers = {"13"};
    app.openChosenFile(package.string());
    ASSERT_EQ(ui_.keyEntries.size(), 2u);
    // The entry for opening takes up to 259 characters and the one for making 3, with the same
    // characters allowed in both.
    EXPECT_EQ(ui_.keyEntries[1], std::make_pair(259, std::string("-0123456789 ")));
    // The refused package leaves the script it was made from as the one open document, and the box
    // is the refusal.
    EXPECT_EQ(app.documents().size(), 1u);
    EXPECT_EQ(ui_.boxes.size(), 1u);
    ui_.answers = {"12"};
    app.openChosenFile(package.string());
    ASSERT_EQ(app.documents().size(), 2u);
    TMovaltEditFile* imported = app.activeDocument();
    EXPECT_FALSE(imported->document().hasFileName());
    // The text comes back unchanged from the package, which also shows that the right key was
    // applied.
    EXPECT_EQ(imported->editor()->text().toStdString(), squares);
    for (const std::string& recent : app.recentFiles().entries()) EXPECT_NE(recent, package.string());

    // Run as it is, from the Tools menu: no key asked, nothing opened, nothing left beside it.
    const size_t entriesBefore = std::distance(std::filesystem::directory_iterator(dir_.path()), {});
    ui_.boxes.clear();
    // The package is chosen in the open dialog. The key queue is empty by now, so a key asked for
    // here would be cancelled.
    ui_.files = {package.string()};
    trigger(C::RunKqx);
    EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes.at(0).text;
    ASSERT_NE(app.debugger().panes().lastOutputWindow(), nullptr);
    EXPECT_EQ(app.debugger().panes().lastOutputWindow()->toPlainText(), "total 14\n");
    EXPECT_EQ(app.documents().size(), 2u);
    // The folder has as many entries as before the run, so nothing unpacked for it was left
    // behind.
    EXPECT_EQ(static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir_.path()), {})), entriesBefore);
}

TEST_F(RunDebugTest, MakeExeBuildsTheFolderWhetherTheFilesDialogIsConfirmedOrCancelled)
{
    TMDIFileApp& app = start();
    // Puts in place what the program folder needs before an executable can be made from it.
    testing::writeProgramFolder(dir_);
    open("squares.kzs", squares);
    const std::filesystem::path folder = dir_ / "EXE";
    ASSERT_TRUE(QTest::qWaitFor([this] { return action(C::MakeExe)->isEnabled(); }, 2000));
    // Posted before the command, because the command does not return while its modal dialog is
    // open. The timer fires inside the dialog's own loop and cancels it there.
    QTimer::singleShot(0, app.frame(), [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    trigger(C::MakeExe);
    EXPECT_TRUE(std::filesystem::exists(folder / "squares")) << (ui_.boxes.empty() ? "" : ui_.boxes.back().text);
    EXPECT_TRUE(std::filesystem::exists(folder / "squares.kqx"));
    // The finished folder is shown to the user once, through the recorded openUrl().
    EXPECT_EQ(ui_.opened, std::vector<std::string>{folder.string()});
}

TEST_F(RunDebugTest, ACppDocumentCompilesWithTheGnuToolsIntoTheMessageWindow)
{
    TMDIFileApp& app = start();
    // Whether the tools exist depends on the machine, so the test is skipped rather than failed
    // without them.
    if (!app.options().cppToolsFound) GTEST_SKIP() << "no GNU tools on the search path";
    TMovaltEditFile& broken = open("broken.cpp", "int twice(int x)\n{\n    return x * ;\n}\nint thrice(int x)\n{\n    return x * 3\n}\n");
    EXPECT_TRUE(runStates()[static_cast<int>(C::Compile)]);
    trigger(C::Compile);
    ASSERT_TRUE(waitForBuild());
    OutEditFile* messages = app.debugger().panes().messageWindow();
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(messages->toPlainText().contains("broken.cpp:3")) << messages->toPlainText().toStdString();
    EXPECT_FALSE(app.debugger().controller().isRunning());

    // The tools' errors are the error table's: counted in a box, listed in the tree, the first one
    // shown, F5 and F6 and a double click in the tree go to theirs, opening the file when it is
    // closed. Their lines in the message window are red.
    const ErrorTable& errors = app.debugger().controller().errors();
    ASSERT_GE(errors.storedCount(), 2) << messages->toPlainText().toStdString();
    ASSERT_FALSE(ui_.boxes.empty());
    // The box gives the number of errors counted, which is read from the table and not fixed here,
    // since compilers may report differently.
    EXPECT_EQ(ui_.boxes[0].text, std::to_string(errors.errorCount()) + " Error(s) in project. ");
    QTextCursor errorLine = messages->document()->find(QStringLiteral("error:"));
    ASSERT_FALSE(errorLine.isNull());
    EXPECT_EQ(errorLine.charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(errors.at(0).line, 3);
    EXPECT_EQ(caretLine(*broken.editor()), 3);
    InfoTree& tree = app.debugger().panel().infoTree();
    EXPECT_EQ(tree.mode(), InfoTree::Mode::Errors);
    EXPECT_TRUE(runStates()[static_cast<int>(C::NextError)]);
    // Copied before the window closes, because broken must not be used after that.
    const std::filesystem::path source = broken.document().fileName();
    qobject_cast<QMdiSubWindow*>(broken.parentWidget())->close();
    // Lets the closing finish, so that the document has left the list before it is counted.
    QTest::qWait(0);
    ASSERT_TRUE(app.documents().empty());
    // The first error is current, so this goes to the second one, at index 1. Its file is closed
    // by now and has to be opened again.
    trigger(C::NextError);
    TMovaltEditFile* extension = app.activeDocument();
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->document().fileName(), source);
    EXPECT_EQ(caretLine(*app.activeDocument()->editor()), errors.at(1).line);
    EXPECT_GE(errors.at(1).line, 7);
    trigger(C::PreviousError);
    EXPECT_EQ(caretLine(*app.activeDocument()->editor()), 3);
    app.frame()->sidePanel()->show();
    tree.show();
    // The row's position on the screen is needed for the click, and the tree has to be laid out
    // and shown before it has one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    // The second row of the tree stands for the second error. The caret is on the first error's
    // line at this point, so the jump can be seen.
    const QPoint second = tree.visualRect(tree.treeModel().index(1, 0)).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(caretLine(*app.activeDocument()->editor()), errors.at(1).line);

    open("fine.cpp", "int twice(int x)\n{\n    return x * 2;\n}\n");
    trigger(C::Compile);
    ASSERT_TRUE(waitForBuild());
    // The same pane is used again: messages still points to the window of the first build, now
    // with new text in it.
    EXPECT_TRUE(messages->toPlainText().contains("*** Success")) << messages->toPlainText().toStdString();
    EXPECT_FALSE(messages->toPlainText().contains("broken.cpp")) << "each build starts a clean window";
    EXPECT_EQ(errors.storedCount(), 0) << "nor are the last build's errors kept";
    EXPECT_EQ(tree.mode(), InfoTree::Mode::Dependencies) << "with no errors the tree shows the project's files";
}

// From a fresh start with no settings at all, as a new user: a new extension module from the SDK's
// template is made and used by a script; a console program is built and started by Run, and
// started again without a build while nothing changed.
TEST_F(RunDebugTest, AFreshStartMakesANewExtensionAndRunsACppProgram)
{
    // Before start(), so that the application finds the SDK in its program folder when it comes
    // up.
    programFolderWithSdk();
    ASSERT_FALSE(std::filesystem::exists(dir_ / "documents")) << "no settings";
    TMDIFileApp& app = start();
    if (!app.options().cppToolsFound) GTEST_SKIP() << "no GNU tools on the search path";

    const auto source = dir_ / "module" / "doubler.cpp";
    // The source goes into a folder of its own, and the project file is expected beside it under
    // the same base name.
    std::filesystem::create_directories(source.parent_path());
    // One name for the dialog in which the new module is saved.
    ui_.files = {source.string()};
    app.trigger(C::NewExtension);  // no menu entry: a tool bar or a script's SendCommand sends it
    TMovaltEditFile* extension = app.activeDocument();
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->document().fileName(), source);
    EXPECT_EQ(app.options().currentProjectPath, (dir_ / "module" / "doubler.kzp").string());

    runEnabled(C::Make);
    // The command returns at once while the compiler works, unlike the run of a script. Results
    // can be read after waitForBuild().
    EXPECT_TRUE(app.cppBuild().isBuilding()) << "the build goes on while the window does";
    ASSERT_TRUE(waitForBuild());
    OutEditFile* messages = app.debugger().panes().messageWindow();
    ASSERT_NE(messages, nullptr);
    const std::filesystem::path module = dir_ / "module" / "doubler.so";
    // The messages of the tools go into the failure text, as they say why no module was made.
    ASSERT_TRUE(std::filesystem::exists(module)) << messages->toPlainText().toStdString();
    EXPECT_TRUE(messages->toPlainText().contains("*** Success"));
    EXPECT_EQ(extension->buildTarget(), module);
    EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes.at(0).text;

    // The module is named by its full path, so the script finds it outside the program's extension
    // folder. Twice comes from the template, and 21 doubled gives 42.
    open("use.kzs", "#use \"" + module.string() +
                        "\"\nPROCEDURE Main()\n  NewOutput(\"Doubled\");\n  PRINT Twice(21), ENDL;\nEND;\n");
    runEnabled(C::Run);
    ASSERT_NE(app.debugger().panes().lastOutputWindow(), nullptr) << (ui_.boxes.empty() ? "" : ui_.boxes[0].text);
    EXPECT_EQ(app.debugger().panes().lastOutputWindow()->toPlainText(), "42\n");

    // A console program, built beside its source.
    ASSERT_TRUE(QTest::qWaitFor([this] { return action(C::CppCompiler)->isEnabled(); }, 5000));
    // Fills in the options inside the dialog's own loop, since the command below does not return
    // until the dialog closes.
    QTimer::singleShot(0, app.frame(), [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QComboBox*>("ctl-114")->setCurrentIndex(3);
        dialog->findChild<QLineEdit*>("ctl-111")->clear();
        static_cast<QDialog*>(dialog)->accept();
    });
    trigger(C::CppCompiler);
    // The index chosen in the box is stored as the target, and Run below relies on it to build a
    // program and start it.
    ASSERT_EQ(app.options().cpp.target, 3);
    runEnabled(C::NewCpp);
    // The program appends its working folder to ran.txt in that same folder. Finding the file
    // beside the source shows where it was started, and the append mode keeps the line of an
    // earlier start.
    app.activeDocument()->editor()->setText("#include <cstdio>\n#include <unistd.h>\n"
                                            "int main()\n{\n    char folder[4096] = \"\";\n"
                                            "    if (!getcwd(folder, sizeof folder)) return 1;\n"
                                            "    FILE* out = std::fopen(\"ran.txt\", \"a\");\n"
                                            "    std::fprintf(out, \"ran in %s\\n\", folder);\n"
                                            "    return std::fclose(out);\n}\n");
    const auto program = dir_ / "console" / "hello.cpp";
    std::filesystem::create_directories(program.parent_path());
    // Run saves the unnamed document first, and this is the name it gets.
    ui_.files = {program.string()};
    runEnabled(C::Run);
    ASSERT_TRUE(waitForBuild());
    const auto ran = dir_ / "console" / "ran.txt";
    // The build being over does not mean that the program has run: it is a separate process, so
    // its file is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(ran); }, 10000))
        << messages->toPlainText().toStdString() << (ui_.boxes.empty() ? "" : ui_.boxes[0].text);
    // The file exists as soon as the program opens it, but the text may arrive later, when it is
    // closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform::testing::readFile(ran).size() > 0; }, 5000));
    EXPECT_EQ(platform::testing::readFile(ran), "ran in " + program.parent_path().string() + "\n");

    EXPECT_EQ(_GetExtensionNumber(), 0) << "the modules go before a build, which may remake one";

    // Nothing changed: started again as it is, without a build.
    messages->clear();
    runEnabled(C::Run);
    EXPECT_FALSE(app.cppBuild().isBuilding());
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform::testing::readFile(ran).size() > 20; }, 10000));
    EXPECT_EQ(messages->toPlainText(), "") << "no build";
    EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes.at(0).text;
}

// A restricted start (-r) refuses to run the script that -x names, and says so; nor does any other
// way of asking run it. Compiling stays.
TEST_F(RunDebugTest, ARestrictedStartRefusesTheRunItIsAskedForAndSaysSo)
{
    const auto file = dir_.write("hello.kzs", "PROCEDURE Main()\n  NewOutput(\"Hello\");\nEND;\n");
    TMDIFileApp& app = start({"-r", "-x", file.string()});
    // The refusal comes from the startup and not from a command of this test, so it is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui_.boxes.empty(); }, 5000));
    EXPECT_EQ(ui_.boxes[0].text, "Scripts are not run: Movalt was started with -r or -n.");
    // The script is still opened for editing. The restriction is on running it.
    EXPECT_EQ(app.documents().size(), 1u);
    EXPECT_EQ(app.debugger().panes().lastOutputWindow(), nullptr);

    app.updateActions();
    for (C refused : {C::Run, C::Step, C::NextBreakpoint}) EXPECT_FALSE(action(refused)->isEnabled()) << int(refused);
    EXPECT_TRUE(action(C::Compile)->isEnabled());
    app.trigger(C::Step);  // as a script's SendCommand would
    // The call went past the disabled action and was refused by the application itself, with a
    // second box.
    EXPECT_EQ(ui_.boxes.size(), 2u);
    EXPECT_EQ(app.debugger().panes().lastOutputWindow(), nullptr);
    EXPECT_FALSE(app.debugger().controller().isRunning());
}

TEST_F(RunDebugTest, AScriptRunFromTheCommandLineShowsNoCompileResultsButACompileDoes)
{
    const auto file = dir_.write("broken.kzs", "PROCEDURE Main()\n  a := ;\nEND;\n");
    TMDIFileApp& app = start({"-x", file.string()});
    const ErrorTable& errors = app.debugger().controller().errors();
    // The script runs by itself after the start, and its errors in the table are the sign that it
    // has been compiled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors.errorCount() > 0; }, 5000));
    EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes.at(0).text;
    EXPECT_EQ(app.debugger().panes().messageWindow(), nullptr);

    // The same errors again, now asked for by the user: the box and the message window appear.
    trigger(C::Compile);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_NE(ui_.boxes[0].text.find("Error(s) in project"), std::string::npos) << ui_.boxes[0].text;
    EXPECT_NE(app.debugger().panes().messageWindow(), nullptr);
}

TEST_F(RunDebugTest, DialogCommandsOpenTheirDialogAndNoneDuringARun)
{
    TMDIFileApp& app = start();
    open("endless.kzs", endless);
    // Pairs a command with a test for the class of dialog it must open, so that another dialog in
    // its place is noticed.
    struct Case {
        C command;
        bool (*isTheDialog)(QWidget*);
    };
    const Case cases[] = {
        {C::ActiveXInspector, isA<ServerBrowserDialog>},
        {C::DebuggerOptions, isA<qtui::TDebugProp>},
        {C::CppCompiler, isA<CppOptionsDialog>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.command));
        bool opened = false;
        // Runs inside the dialog's loop, notes its class and closes it, so that the trigger below
        // can return.
        QTimer::singleShot(0, app.frame(), [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                opened = c.isTheDialog(dialog);
                dialog->close();
            }
        });
        app.updateActions();
        ASSERT_TRUE(action(c.command)->isEnabled());
        trigger(c.command);
        EXPECT_TRUE(opened);
    }

    std::vector<bool> enabledDuringRun;
    // Fires while the endless script runs. The states are read first, and the stop then lets the
    // run below return.
    QTimer::singleShot(20, app.frame(), [&] {
        app.updateActions();
        for (const Case& c : cases) enabledDuringRun.push_back(action(c.command)->isEnabled());
        trigger(C::StopDebugging);
    });
    trigger(C::Run);
    // One false for each case. An empty list, which a timer that did not fire would leave, is not
    // equal to it.
    EXPECT_EQ(enabledDuringRun, std::vector<bool>(std::size(cases), false));
}

TEST_F(RunDebugTest, HelpOnAScriptFunctionShowsItsCommentAndTheFunctionListFillsTheMessageWindow)
{
    TMDIFileApp& app = start();
    ScriptEditor& editor = *open("doc.kzs",
                                 "FUNCTION half(x)\n"
                                 "// Half of x, for the step length.\n"
                                 "  RETURN x / 2;\n"
                                 "END;\n"
                                 "PROCEDURE Main()\n"
                                 "  PRINT half(4), ENDL;\n"
                                 "END;\n")
                                .editor();
    trigger(C::Compile);
    // Line index 5, columns 8 to 12: two spaces, PRINT and one more space take the first eight
    // columns of the line.
    editor.setSelection(5, 8, 5, 12);
    ASSERT_EQ(editor.selectedText(), "half");
    trigger(C::Help);
    OutEditFile* messages = app.debugger().panes().messageWindow();
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(messages->toPlainText().contains("Half of x, for the step length.")) << messages->toPlainText().toStdString();

    trigger(C::ListFunctions);
    const QStringList names = messages->toPlainText().split('\n');
    // The list has one name to a line. The lower bound leaves room for functions to be added or
    // taken away.
    EXPECT_GT(names.size(), 50) << "the engine's functions";
    EXPECT_TRUE(names.contains("NewOutput"));
}

TEST_F(RunDebugTest, PaneCommandsFollowThePanesThatExist)
{
    TMDIFileApp& app = start();
    OutputPanes& panes = app.debugger().panes();
    QMdiArea& client = *app.frame()->GetClientWindow();
    // Refreshed by hand before each look at the states here, so that the checks need no waiting.
    app.updateActions();
    EXPECT_TRUE(action(C::NewDebugWindow)->isEnabled());
    EXPECT_FALSE(action(C::ClearOutputWindow)->isEnabled());
    trigger(C::NewDebugWindow);
    ASSERT_NE(panes.traceWindow(), nullptr);
    EXPECT_TRUE(isMdiChild(panes.traceWindow(), client));
    trigger(C::NewOutputWindow);
    OutEditFile* output = panes.lastOutputWindow();
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(isMdiChild(output, client));
    app.updateActions();
    EXPECT_FALSE(action(C::NewDebugWindow)->isEnabled()) << "one trace window";
    EXPECT_TRUE(action(C::ClearOutputWindow)->isEnabled());

    // Closed by the user, the output window is gone for the commands too.
    output->parentWidget()->close();
    // The pane goes some time after its window closes, so this waits for the panes to forget it.
    // The pointer output must not be used from here on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panes.lastOutputWindow() == nullptr; }, 2000));
    app.updateActions();
    EXPECT_FALSE(action(C::ClearOutputWindow)->isEnabled());
    app.trigger(C::ClearOutputWindow);  // past the disabled action: nothing to clear, nothing breaks
}

TEST_F(RunDebugTest, ExtensionsAtStartToggleShowsTheModulesAndAnAbsentDesignerOrHelpIsReported)
{
    TMDIFileApp& app = start();
    // Read first, so that the test holds whichever way the option is set by default.
    const bool atStart = app.options().loadExtensionsAtStart;
    trigger(C::LoadExtensionsAtStart);
    EXPECT_EQ(app.options().loadExtensionsAtStart, !atStart);
    app.updateActions();
    EXPECT_EQ(action(C::LoadExtensionsAtStart)->isChecked(), !atStart);
    EXPECT_EQ(app.debugger().panel().infoTree().mode(), InfoTree::Mode::Extensions);

    trigger(C::DialogDesigner);
    ASSERT_EQ(ui_.boxes.size(), 1u) << "no designer in the program folder";
    // Compared with the engine's own text for that number, so the wording may change without
    // breaking the test.
    EXPECT_EQ(ui_.boxes[0].text, _get_string(42));
    trigger(C::HelpIndex);
    ASSERT_EQ(ui_.boxes.size(), 2u);
    EXPECT_NE(ui_.boxes[1].text.find("help file"), std::string::npos) << ui_.boxes[1].text;
}

TEST_F(RunDebugTest, LoadExtensionsNowTakesTheExtensionFolderAloneAndListsWhatItLoaded)
{
    const std::filesystem::path built = std::filesystem::path(MOVALT_BINARY_DIR) / "bin" / "extension" / "numora.so";
    ASSERT_TRUE(std::filesystem::exists(built));
    // Loaded modules belong to the process and not to the fixture, so what an earlier test left is
    // dropped. The count below then starts from zero.
    _CloseExtension(true);
    TMDIFileApp& app = start();
    ASSERT_EQ(_GetExtensionNumber(), 0);
    // First placed in the program folder itself, where it must be passed over. The same file is
    // loaded below from the extension folder, so its place makes the difference.
    std::filesystem::copy_file(built, dir_ / "program" / "numora.so");
    runEnabled(C::LoadExtensionsNow);
    EXPECT_EQ(_GetExtensionNumber(), 0) << "a module beside the program is no extension of it";

    std::filesystem::create_directories(dir_ / "program" / "extension");
    std::filesystem::copy_file(built, dir_ / "program" / "extension" / "numora.so");
    runEnabled(C::LoadExtensionsNow);
    EXPECT_EQ(_GetExtensionNumber(), 1);
    InfoTree& tree = app.debugger().panel().infoTree();
    EXPECT_EQ(tree.mode(), InfoTree::Mode::Extensions);
    EXPECT_EQ(tree.treeModel().rowCount(), 1);
    app.updateActions();
    EXPECT_FALSE(action(C::LoadExtensionsNow)->isEnabled()) << "once a module is loaded";
    // Unloads the module again, so that a later test in this process does not start with it.
    _CloseExtension(true);
}

TEST_F(RunDebugTest, RunOfTheProjectGoesToTheMasterFileOpeningItWhenNeededElseToTheActiveDocument)
{
    TMDIFileApp& app = start();
    const auto master = dir_.write("master.kzs", "PROCEDURE Main()\n  NewOutput(\"Master\");\nEND;\n");
    open("other.kzs", "PROCEDURE Main()\n  NewOutput(\"Other\");\nEND;\n");
    // Tells which script ran by the title that it gave its output window, or returns an empty
    // string if there is no such window.
    auto ranInto = [&] {
        OutEditFile* output = app.debugger().panes().lastOutputWindow();
        return output ? output->windowTitle().toStdString() : std::string();
    };

    // Not open yet: opened as a document the user works on, then run.
    app.options().masterFile = master.string();
    trigger(C::Run);
    ASSERT_EQ(app.documents().size(), 2u);
    EXPECT_EQ(ranInto(), "Master");
    ASSERT_NE(app.debugger().targetWindow(), nullptr);
    EXPECT_EQ(app.debugger().targetWindow()->document().fileName(), master);
    const auto& recent = app.recentFiles().entries();
    // Opened for the run, the master file is listed as recent just as one the user had opened.
    EXPECT_NE(std::find(recent.begin(), recent.end(), master.string()), recent.end());

    struct Case {
        std::string masterFile;
        std::string ranInto;
    };
    // Each run starts from the other document being active; each differs from the run before.
    const Case cases[] = {
        {(dir_ / "absent.kzs").string(), "Other"},  // cannot be opened: the active document
        {QString::fromStdString(master.string()).toUpper().toStdString(), "Master"},  // the open window, any case
        {"", "Other"},
    };
    for (const Case& test : cases) {
        // The windows are listed in the order they were made, so the first is that of other.kzs.
        // Starting from it, a run into "Master" can only come from the setting.
        app.frame()->GetClientWindow()->setActiveSubWindow(app.frame()->GetClientWindow()->subWindowList().at(0));
        app.options().masterFile = test.masterFile;
        // Lets the change of the active window take effect before the run picks its script.
        QTest::qWait(0);
        trigger(C::Run);
        EXPECT_EQ(ranInto(), test.ranInto) << test.masterFile;
        // Still two: the master file written in capitals has to find the window already open and
        // not make another, and the absent file opens none.
        EXPECT_EQ(app.documents().size(), 2u) << test.masterFile;
    }
    EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes.at(0).text;
}

TEST_F(RunDebugTest, AutoRunStartsTheFirstDocument)
{
    const auto file = dir_.write("hello.kzs", "PROCEDURE Main()\n  NewOutput(\"Hello\");\n  PRINT \"hi\", ENDL;\nEND;\n");
    TMDIFileApp& app = start({"-x", file.string()});
    // The test opens no document and triggers no command. The path and -x on the command line have
    // to bring about both.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.debugger().panes().lastOutputWindow() != nullptr; }, 5000));
    EXPECT_EQ(app.debugger().panes().lastOutputWindow()->toPlainText(), "hi\n");
}

}  // namespace
}  // namespace movalt::ide
