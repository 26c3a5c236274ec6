// The commands that the program sends itself by number (and that a script's SendCommand sends the
// same way), driven through the real main window; the side panel's drags and the status bar's lock
// indicators.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextBlock>

#include "engine/debugger/mark_list.h"
#include "engine/sources/source_folders.h"
#include "engine/messages.h"
#include "engine/run_time_errors.h"
#include "ide/app/application.h"
#include "ide/app/command_registry.h"
#include "ide/app/frame_debugger.h"
#include "ide/app/main_frame.h"
#include "ide/app/main_status_bar.h"
#include "ide/app/side_panel.h"
#include "ide/script_editor.h"
#include "ide/views/debug_list.h"
#include "ide/views/info_tree.h"
#include "ide/views/output_panes.h"
#include "ide/windows/document_services.h"
#include "ide/windows/movalt_edit_file.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "runtime/interpreter.h"
#include "toolkit/bmp_menu_mdi_client.h"
#include "toolkit/my_button_gadget.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

using platform::testing::ScopedEnv;
using platform::testing::ScriptedUi;
using platform::testing::TempDir;
using C = CommandId;

constexpr const char* twoFunctions =
    "Function Twice(x)\n"
    "  return x * 2;\n"
    "End;\n"
    "// Halves a value\n"
    "Function Half(x)\n"
    "  // x: any number\n"
    "  return x / 2;\n"
    "End;\n"
    "Procedure Main()\n"
    "  var y := Twice(Half(4));\n"
    "End;\n";

// The real main window; what a script sends with SendCommand reaches its trigger, as in the program.
class SentCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolkit::testing::qtApplication();
        InitInterpreter(nullptr);
        _set_lang(1);
        std::filesystem::create_directories(dir_ / "program");
        ui_.onCommand = [this](int command) { app_->trigger(static_cast<CommandId>(command)); };
    }
    void TearDown() override
    {
        app_.reset();
        CloseInterpreter();
    }

    TMDIFileApp& start()
    {
        app_ = std::make_unique<TMDIFileApp>(settingsForProgram(dir_ / "program"), std::vector<std::string>{});
        app_->InitMainWindow();
        app_->show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return app_->started(); }, 5000));
        return *app_;
    }

    TMovaltEditFile& open(const std::string& name, const std::string& text)
    {
        TMovaltEditFile* document = app_->OpenDocument(dir_.write(name, text).string(), false, true);
        QTest::qWait(0);
        return *document;
    }

    // As a menu would, once the burst of state changes has enabled it.
    void run(C id) const
    {
        QAction* action = app_->commands().action(id);
        EXPECT_TRUE(QTest::qWaitFor([action] { return action->isEnabled(); }, 2000)) << static_cast<int>(id);
        action->trigger();
    }

    InfoTree& tree() const { return app_->debugger().panel().infoTree(); }
    int caretLine(const TMovaltEditFile& document) const
    {
        int line = 0;
        int column = 0;
        document.editor()->getCursorPosition(&line, &column);
        return line;
    }
    QString boxTexts() const
    {
        QString texts;
        for (const auto& box : ui_.boxes) texts += QString::fromStdString(box.text) + '|';
        return texts;
    }

    TempDir dir_;
    ScopedEnv documents_{"XDG_DOCUMENTS_DIR", (dir_ / "documents").string()};
    ScriptedUi ui_;
    std::unique_ptr<TMDIFileApp> app_;
};

TEST_F(SentCommandsTest, AScriptsSendCommandReachesTheCommandAndItsEnabler)
{
    TMDIFileApp& app = start();
    // 228 empties the views that the compile before the run filled; 230 is refused during a run.
    open("sender.kzs",
         "Function Unused()\n  return 1;\nEnd;\n"
         "Procedure Main()\n  SendCommand(228, {}, 0);\n  SendCommand(230, {}, 0);\nEnd;\n");
    run(C::Run);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.debugger().controller().isRunning(); }, 5000));
    EXPECT_EQ((std::vector<int>{228, 230}), ui_.commands);
    EXPECT_EQ(tree().mode(), InfoTree::Mode::None);
    EXPECT_EQ(tree().treeModel().rowCount(), 0);
    EXPECT_TRUE(ui_.boxes.empty()) << boxTexts().toStdString();
}

TEST_F(SentCommandsTest, CompileResultsAndTheErrorListAnswerTheirNumbers)
{
    TMDIFileApp& app = start();
    TMovaltEditFile& script = open("broken.kzs", "Procedure Main()\n  var a\n  a := ;\nEnd;\n");
    run(C::Compile);
    const ErrorTable& errors = app.debugger().controller().errors();
    ASSERT_GT(errors.storedCount(), 0);
    const int errorLine = errors.at(0).line;
    ui_.boxes.clear();

    app.trigger(C::ResetViews);
    EXPECT_EQ(tree().treeModel().rowCount(), 0);
    app.trigger(C::CompileFailed);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_NE(ui_.boxes[0].text.find("Error(s) in project."), std::string::npos) << ui_.boxes[0].text;
    EXPECT_EQ(tree().mode(), InfoTree::Mode::Errors);
    EXPECT_NE(app.debugger().panes().messageWindow()->toPlainText().indexOf("broken.kzs"), -1);

    // 231: the current error in the status bar and at the caret; 233: the error selected in the tree.
    script.editor()->setCursorPosition(0, 0);
    app.trigger(C::ShowCurrentError);
    EXPECT_EQ(caretLine(script), errorLine - 1);
    EXPECT_FALSE(app.frame()->statusBarFields()->fieldText(MainStatusBar::errorField).isEmpty());
    script.editor()->setCursorPosition(0, 0);
    tree().setCurrentIndex(tree().treeModel().index(0, 0));
    app.trigger(C::ShowSelectedError);
    EXPECT_EQ(caretLine(script), errorLine - 1);

    // A C++ build's result (277): past the leading warnings to the first error; none: unknown.
    TErrorReport warning{};
    warning.flag = 1;
    warning.line = 1;
    TErrorReport error{};
    error.line = 2;
    app.debugger().controller().setBuildErrors({warning, error}, 1);
    ui_.boxes.clear();
    app.trigger(C::BuildResult);
    EXPECT_EQ(errors.current(), 1);
    EXPECT_TRUE(ui_.boxes.empty());
    app.debugger().controller().setBuildErrors({}, 0);
    app.trigger(C::BuildResult);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, _get_string(15));
    ui_.boxes.clear();
    app.trigger(C::ShowCurrentError);  // no error: refused, nothing moves
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(SentCommandsTest, TheFunctionTreeOpensDocumentsAndGoesBackToThePendingLine)
{
    TMDIFileApp& app = start();
    TMovaltEditFile& script = open("functions.kzs", twoFunctions);
    run(C::Compile);
    app.trigger(C::ResetViews);
    EXPECT_EQ(tree().treeModel().rowCount(), 0);
    app.trigger(C::CompileSucceeded);
    ASSERT_EQ(tree().mode(), InfoTree::Mode::Functions);
    QStandardItem* file = tree().treeModel().item(0);
    ASSERT_NE(file, nullptr);
    int half = -1;
    for (int row = 0; row < file->rowCount(); ++row)
        if (file->child(row)->text().startsWith("Half")) half = row;
    ASSERT_GE(half, 0);
    tree().setCurrentIndex(file->child(half)->index());

    // 255 opens the function's line; 239 goes back to it from anywhere in the text.
    script.editor()->setCursorPosition(0, 0);
    app.trigger(C::OpenSelectedFunction);
    EXPECT_EQ(caretLine(script), 4);
    EXPECT_EQ(app.documentServices().pendingLine, 5);
    script.editor()->setCursorPosition(9, 0);
    app.trigger(C::GoToPendingLine);
    EXPECT_EQ(caretLine(script), 4);

    // 256: the function's documentation in the message window; 257 formats its header.
    app.trigger(C::SelectedDocumentation);
    OutEditFile* messages = app.debugger().panes().messageWindow();
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(messages->toPlainText().startsWith("Half  : functions.kzs")) << messages->toPlainText().toStdString();
    app.trigger(C::ColourHeader);
    QTextCursor first(messages->document()->findBlockByNumber(0));
    first.movePosition(QTextCursor::Right);
    EXPECT_EQ(first.charFormat().foreground().color(), QColor(64, 64, 64));

    // 238 opens the selected bookmark's line.
    app.frame()->GetClientWindow()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(script.parentWidget()));
    script.editor()->setCursorPosition(6, 0);
    ui_.stringAnswers.push_back({true, "here"});
    app.trigger(C::AddBookmark);
    DebugList& list = app.debugger().panel().debugList();
    ASSERT_EQ(list.mode(), DebugList::Mode::Bookmarks);
    list.setCurrentIndex(list.model()->index(0, 0));
    script.editor()->setCursorPosition(0, 0);
    app.trigger(C::OpenSelectedFile);
    EXPECT_EQ(caretLine(script), 6);
}

TEST_F(SentCommandsTest, DocumentsAnswerTheStatusPasteAndDebugLineNumbers)
{
    TMDIFileApp& app = start();
    TMovaltEditFile& other = open("other.kzs", "Procedure Main()\nEnd;\n");
    TMovaltEditFile& script = open("main.kzs", "Procedure Main()\n  var a := 1;\n  var b := 2;\nEnd;\n");

    // 400 writes the caret's line into the status bar.
    MainStatusBar& status = *app.frame()->statusBarFields();
    status.setFieldText(MainStatusBar::lineField, "stale");
    app.trigger(C::UpdateStatusBar);
    EXPECT_EQ(status.fieldText(MainStatusBar::lineField), "Line 1/5");

    // 2260: the engine's current line, highlighted, in the document of the engine's current file.
    _SetCurrentFile(script.document().fileName().c_str());
    _SetCurrentLinePos(3, 0);
    app.trigger(C::ShowDebugLine);
    EXPECT_EQ(caretLine(script), 2);
    EXPECT_TRUE(script.editor()->markersAtLine(2) & (1u << ScriptEditor::CurrentLineMarker));
    _SetCurrentFile("");

    // 502 pastes code at the caret, on a line of its own; only a script takes it.
    QApplication::clipboard()->setText("Var x := NIL;");
    script.editor()->setCursorPosition(1, 0);
    app.trigger(C::PasteCode);
    EXPECT_EQ(script.editor()->text(), "Procedure Main()\nVar x := NIL;\n  var a := 1;\n  var b := 2;\nEnd;\n");
    TMovaltEditFile* cpp = app.OpenDocument(dir_.write("tool.cpp", "int main() {}\n").string(), false, false);
    QTest::qWait(0);
    app.trigger(C::PasteCode);
    EXPECT_EQ(cpp->editor()->text(), "int main() {}\n");

    // 274 (a run's end) reads the workspace again while the list shows it.
    std::filesystem::create_directories(dir_ / "workspace");
    _SetWorkspacePath((dir_ / "workspace").c_str());
    app.trigger(C::ShowWorkspace);
    DebugList& list = app.debugger().panel().debugList();
    EXPECT_EQ(list.model()->rowCount(), 0);
    dir_.write("workspace/stride.wsd", "not a workspace file");
    app.trigger(C::RefreshWorkspace);
    ASSERT_EQ(list.model()->rowCount(), 1);
    EXPECT_TRUE(list.model()->index(0, 0).data().toString().startsWith("stride"));

    // Each document number has its handler where a script is active.
    QMdiArea& client = *app.frame()->GetClientWindow();
    client.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(other.parentWidget()));
    QTest::qWait(0);
    app.documentServices().pendingLine = 2;
    for (C id : {C::GoToPendingLine, C::RecolourVisibleLines, C::PublishFiles, C::UpdateStatusBar, C::PasteCode})
        EXPECT_TRUE(app.isEnabled(id)) << static_cast<int>(id);
    EXPECT_FALSE(app.isEnabled(C::ShowDebugLine)) << "not the engine's current file";
}

TEST_F(SentCommandsTest, TheSidePanelIsDraggedAndLaidOutByItsCommands)
{
    TMDIFileApp& app = start();
    TMyDockableControlBar& panel = *app.frame()->sidePanel();
    QTest::qWait(0);

    // The view buttons: a fifth of the list's width each, side by side from 4 pixels in.
    const int fifth = panel.debugList()->width() / 5;
    const char* order[] = {"cmd-260", "cmd-237", "cmd-242", "cmd-281", "cmd-273"};
    for (int i = 0; i < 5; ++i) {
        auto* button = panel.findChild<toolkit::TMyButtonGadget*>(order[i]);
        ASSERT_NE(button, nullptr) << order[i];
        EXPECT_EQ(button->geometry().left(), 4 + i * fifth) << order[i];
        EXPECT_EQ(button->width(), fifth) << order[i];
        EXPECT_GE(button->geometry().top(), panel.debugList()->geometry().bottom()) << "under the list";
    }

    // The left strip drags the width (8338): the tree grows by what the pointer moved left.
    const int width = panel.treeWidth();
    auto* strip = panel.findChild<QWidget*>("width-grip");
    const QPoint start(2, strip->height() / 2);
    QTest::mousePress(strip, Qt::LeftButton, {}, start);
    QTest::mouseMove(strip, start - QPoint(30, 0));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, start - QPoint(30, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.treeWidth() == width + 30; }, 2000)) << panel.treeWidth();

    // The band never drags the list or the tree out of sight.
    auto* band = panel.findChild<QWidget*>("height-grip");
    QTest::mousePress(band, Qt::LeftButton, {}, QPoint(10, 2));
    QTest::mouseMove(band, QPoint(10, 2000));
    QTest::mouseRelease(band, Qt::LeftButton, {}, QPoint(10, 2000));
    EXPECT_EQ(panel.listHeight(), 40);
    QTest::mousePress(band, Qt::LeftButton, {}, QPoint(10, 2));
    QTest::mouseMove(band, QPoint(10, -4000));
    QTest::mouseRelease(band, Qt::LeftButton, {}, QPoint(10, -4000));
    EXPECT_GE(panel.infoWindow()->height(), 38);
    const int listHeight = panel.listHeight();
    // Sent with no drag under way, 8338 changes nothing.
    app.trigger(C::SidePanelDragged);
    EXPECT_EQ(panel.listHeight(), listHeight);

    // Dragged by a place that is no zone and no part, the panel moves to the nearer edge.
    auto* area = panel.findChild<QWidget*>("side-panel-area");
    const QPoint gapInside(area->width() - 1, 5);
    const QPoint leftOfFrame = area->mapFromGlobal(app.frame()->mapToGlobal(QPoint(10, 100)));
    QTest::mousePress(area, Qt::LeftButton, {}, gapInside);
    QTest::mouseMove(area, leftOfFrame);
    QTest::mouseRelease(area, Qt::LeftButton, {}, leftOfFrame);
    EXPECT_EQ(app.frame()->dockWidgetArea(&panel), Qt::LeftDockWidgetArea);
    const QPoint rightOfFrame = area->mapFromGlobal(app.frame()->mapToGlobal(QPoint(app.frame()->width() - 10, 100)));
    QTest::mousePress(area, Qt::LeftButton, {}, gapInside);
    QTest::mouseRelease(area, Qt::LeftButton, {}, rightOfFrame);
    EXPECT_EQ(app.frame()->dockWidgetArea(&panel), Qt::RightDockWidgetArea);

    // A resized document area (8350) is the height the panel lays its parts out against.
    app.frame()->resize(app.frame()->width(), app.frame()->height() - 100);
    QMdiArea& client = *app.frame()->GetClientWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.referenceHeight() == client.height(); }, 2000));
    const QWidget* lastButton = panel.findChild<toolkit::TMyButtonGadget*>(order[4]);
    EXPECT_LE(lastButton->geometry().bottom(), std::min(client.height(), lastButton->parentWidget()->height()));
    EXPECT_LT(panel.debugList()->geometry().bottom(), lastButton->geometry().top());
}

TEST_F(SentCommandsTest, TheStatusBarShowsTheLockKeysOfEachKey)
{
    TMDIFileApp& app = start();
    TMovaltEditFile& script = open("keys.kzs", "var a\n");
    const MainStatusBar& status = *app.frame()->statusBarFields();
    struct Case {
        uint32_t nativeModifiers;  // the X state a key carries: Lock 0x02, Mod2 (Num Lock) 0x10
        bool capsLock;
        bool numLock;
    };
    for (const Case& test : {Case{0x02, true, false}, Case{0x12, true, true}, Case{0x10, false, true}, Case{0, false, false}}) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, 0, 0, test.nativeModifiers);
        QApplication::sendEvent(script.editor(), &key);
        EXPECT_EQ(status.capsLockShown(), test.capsLock) << test.nativeModifiers;
        EXPECT_EQ(status.numLockShown(), test.numLock) << test.nativeModifiers;
    }
    EXPECT_EQ(status.findChild<QLabel*>("caps-lock")->text(), "CAP");
    EXPECT_EQ(status.findChild<QLabel*>("num-lock")->text(), "NUM");
}

}  // namespace
}  // namespace movalt::ide
