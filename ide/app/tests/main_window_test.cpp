/*
 * Drives the real main window through commands, keys, mouse clicks, drops and forwarded starts,
 * and checks what reaches the documents, the engine's mark lists, the status bar, the help window
 * and the files on disk. The fixture holds a temporary folder, scripted answers for message boxes
 * and file choices, and the application, which start() builds and run() commands. A scripted
 * answer is queued before the command that asks for it. Dialogs run inside the call that opens
 * them, so a timer set beforehand works them from within. Several tests destroy the application
 * and start another over the same folders to see what was kept.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontDialog>
#include <QListView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QListWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <Qsci/qscilexercpp.h>

#include "engine/debugger/mark_list.h"
#include "engine/messages.h"
#include "ide/app/application.h"
#include "ide/app/frame_debugger.h"
#include "ide/dialogs/editor_font.h"
#include "ide/app/command_registry.h"
#include "ide/app/frame_debugger.h"
#include "ide/app/help_key_filter.h"
#include "ide/app/main_frame.h"
#include "ide/app/main_status_bar.h"
#include "ide/app/main_tool_bar.h"
#include "ide/app/side_panel.h"
#include "ide/app/tests/window_keys.h"
#include "ide/script_editor.h"
#include "ide/views/debug_list.h"
#include "ide/views/info_tree.h"
#include "ide/windows/find_replace_dialog.h"
#include "ide/windows/movalt_edit_file.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "runtime/interpreter.h"
#include "toolkit/bmp_menu_mdi_client.h"
#include "toolkit/help_window.h"
#include "toolkit/my_button_gadget.h"
#include "toolkit/testing/hand_over.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

using platform::testing::readFile;
using platform::testing::ScopedEnv;
using platform::testing::ScriptedUi;
using platform::testing::TempDir;

// The real main window over a program folder and a documents folder of a temporary folder.
class MainWindowTest : public ::testing::Test {
protected:
    // Stops short of building the application, so that a test can first write the scripts,
    // settings or tips that start() will find.
    void SetUp() override
    {
        toolkit::testing::qtApplication();
        InitInterpreter(nullptr);
        _set_lang(1);
        std::filesystem::create_directories(dir_ / "program");
    }
    void TearDown() override
    {
        // The application is destroyed before the interpreter closes, in the reverse of the order
        // in which they were set up.
        app_.reset();
        CloseInterpreter();
    }

    // Builds and shows the application, then works the event loop for up to 5 seconds until it
    // reports that it has started. A test that starts a second one resets app_ first: the
    // assignment would otherwise build the new application while the old one still exists. The
    // returned reference is good until that reset.
    TMDIFileApp& start(std::vector<std::string> arguments = {})
    {
        app_ = std::make_unique<TMDIFileApp>(settingsForProgram(dir_ / "program"), std::move(arguments));
        app_->InitMainWindow();
        app_->show();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(QTest::qWaitFor([this] { return app_->started(); }, 5000));
        return *app_;
    }

    // Looks the action up by number and checks its object name on the way. The tests find the same
    // actions and buttons elsewhere by that name, as "cmd-235" in a context menu.
    QAction* command(CommandId id) const
    {
        QAction* action = app_->commands().action(id);
        EXPECT_EQ(action->objectName(), QStringLiteral("cmd-%1").arg(static_cast<int>(id)));
        return action;
    }

    // Triggers the command as a menu would, once the burst of state changes has enabled it.
    void run(CommandId id) const
    {
        QAction* action = command(id);
        // Qt ignores a trigger on a disabled action, so without the wait a command tried too early
        // would do nothing and the test would fail further on, away from the cause.
        EXPECT_TRUE(QTest::qWaitFor([action] { return action->isEnabled(); }, 2000)) << static_cast<int>(id);
        action->trigger();
    }

    QString field(int id) const { return app_->frame()->statusBarFields()->fieldText(id); }
    // The settings file lies below the documents folder, which documents_ moves into the temporary
    // folder. It does not exist until a test writes it or the window has closed.
    std::filesystem::path settingsFile() const { return dir_ / "documents" / "Movalt" / "pavok.ini"; }

    TempDir dir_;
    // Uses dir_, so it has to be declared after it.
    ScopedEnv documents_{"XDG_DOCUMENTS_DIR", (dir_ / "documents").string()};
    ScriptedUi ui_;
    // Declared last, so it is destroyed first if TearDown has not emptied it: the folder, the
    // environment and the scripted answers outlast the application.
    std::unique_ptr<TMDIFileApp> app_;
};

TEST_F(MainWindowTest, OpenEditSaveAndReopenAScript)
{
    const auto file = dir_.write("walk.kzs", "Procedure Main()\n  var n\nEnd;\n");
    TMDIFileApp& app = start({file.string()});
    TMovaltEditFile* document = app.activeDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->displayName().toStdString(), file.string());
    EXPECT_EQ(document->editor()->text(), "Procedure Main()\n  var n\nEnd;\n");
    // Opening alone has already left a copy of the text beside the file, before any edit or save.
    EXPECT_EQ(readFile(dir_ / "walk.kzs.bak"), "Procedure Main()\n  var n\nEnd;\n");

    document->editor()->setCursorPosition(1, 7);
    QTest::keyClicks(document->editor(), " = 3;");
    // One turn of the event loop lets the status bar catch up with the typing.
    QTest::qWait(0);
    // The status bar counts from one, so line index 1 reads 2. The text has three lines and ends
    // in a line break, and the empty line after it counts as the fourth.
    EXPECT_EQ(field(MainStatusBar::lineField), "Line 2/4");
    EXPECT_EQ(field(MainStatusBar::modifiedField), "Modified");
    EXPECT_TRUE(document->parentWidget()->isWindowModified());
    run(CommandId::Save);
    EXPECT_EQ(readFile(file), "Procedure Main()\n  var n = 3;\nEnd;\n");
    EXPECT_EQ(field(MainStatusBar::modifiedField), "");
    // Saving to a name that the document already has asks nothing.
    EXPECT_TRUE(ui_.boxes.empty());

    run(CommandId::CloseAll);
    EXPECT_TRUE(app.documents().empty());
    TMovaltEditFile* reopened = app.OpenDocument(file.string(), false, true);
    EXPECT_EQ(reopened->editor()->text(), "Procedure Main()\n  var n = 3;\nEnd;\n");
    EXPECT_FALSE(reopened->isModified());
    // Opened twice, the file is listed once.
    EXPECT_EQ(app.recentFiles().entries(), std::vector<std::string>{file.string()});
}

TEST_F(MainWindowTest, NewScriptStartsWithItsHeaderAndSavingAsksForAName)
{
    TMDIFileApp& app = start();
    run(CommandId::NewScript);
    TMovaltEditFile* document = app.activeDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->displayName(), "Untitled");
    EXPECT_EQ(document->editor()->lines(), 9);
    EXPECT_TRUE(document->editor()->text().startsWith("//----"));
    int line = 0, index = 0;
    document->editor()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 6);
    // The text that the program itself put in does not count as an edit, so closing an untouched
    // new script has nothing to save.
    EXPECT_FALSE(document->isModified());

    const auto file = dir_ / "new.kzs";
    // Queued before the command, because Save asks for the name while it runs: the document has no
    // file yet.
    ui_.fileChoiceAnswers.push_back(std::vector<std::string>{file.string()});
    run(CommandId::Save);
    ASSERT_EQ(ui_.fileChoices.size(), 1u);
    EXPECT_EQ(ui_.fileChoices[0].kind, platform::FileChoice::Kind::SaveFile);
    EXPECT_EQ(ui_.fileChoices[0].defaultExtension, "kzs");
    EXPECT_NE(readFile(file).find("Procedure Main()\n\nEnd;\n"), std::string::npos);
    // The chosen path replaces "Untitled", so the document now belongs to that file.
    EXPECT_EQ(document->displayName().toStdString(), file.string());
}

TEST_F(MainWindowTest, NewWindowsCascadeInsideTheClientsVisibleArea)
{
    const auto file = dir_.write("a.kzs", "var a\n");
    TMDIFileApp& app = start();
    QMdiArea& client = *app.frame()->GetClientWindow();
    // The geometry of a child window is given in the coordinates of this viewport, so the two can
    // be compared as they are.
    const QRect area = client.viewport()->rect();
    // Left of and above any place in the area, so the first window also counts as down and right
    // of the one before.
    QPoint previous(-1, -1);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // One window in the middle of the row comes from a file and not from the new-script
        // command, so both ways of making a window have to share one cascade.
        if (i == 5)
            app.OpenDocument(file.string(), false, true);
        else
            run(CommandId::NewScript);
        QMdiSubWindow* window = client.activeSubWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(area.contains(window->geometry())) << "seen whole";
        const QPoint place = window->geometry().topLeft();
        EXPECT_TRUE(place == area.topLeft() || (place.x() > previous.x() && place.y() > previous.y()))
            << "down and right of the one before, or back at the corner";
        // Kept for the next round, which has to lie beyond this place or start again at the
        // corner.
        previous = place;
    }
    EXPECT_EQ(client.subWindowList().size(), 12);

    // Below an output window at the client's foot, a new window takes a place of its own.
    run(CommandId::CloseAll);
    run(CommandId::NewScript);
    run(CommandId::NewOutputWindow);
    run(CommandId::NewScript);
    // The list is in the order of creation: 0 is the first script, 1 the output window and 2 the
    // second script.
    const QList<QMdiSubWindow*> windows = client.subWindowList();
    ASSERT_EQ(windows.size(), 3);
    EXPECT_NE(windows[2]->geometry().topLeft(), windows[0]->geometry().topLeft()) << "not over the other script";
    EXPECT_TRUE(area.contains(windows[2]->geometry()));
}

TEST_F(MainWindowTest, BreakpointsAndBookmarksGoToTheEngineAndTheMargin)
{
    const auto file = dir_.write("marks.kzs", "PROCEDURE Main() PRINT 1, ENDL; END;\n// two\n// three\n");
    TMDIFileApp& app = start({file.string()});
    TMovaltEditFile* document = app.activeDocument();
    ScriptEditor* editor = document->editor();
    // A reference to the engine's own list and not a copy, so the checks below see each change
    // made through the window.
    const TMarkList& breakpoints = *_GetBreakPoints();
    auto* list = qobject_cast<DebugList*>(app.frame()->sidePanel()->debugList());
    auto* tree = qobject_cast<InfoTree*>(app.frame()->sidePanel()->infoWindow());
    ASSERT_NE(list, nullptr);

    // The first line holds a breakpoint like any other: in the engine's list and in the margin,
    // and the list beside the documents shows the breakpoints.
    editor->setCursorPosition(0, 3);
    run(CommandId::ToggleBreakpoint);
    EXPECT_EQ(list->mode(), DebugList::Mode::Breakpoints);
    // The engine knows a mark by its file's path and its line, counted from zero.
    EXPECT_TRUE(breakpoints.IsItem(file.c_str(), 0));
    EXPECT_EQ(editor->breakpointLines(), std::vector<int>{0});
    char item[300];
    ASSERT_TRUE(breakpoints.GetItem(item, sizeof item, 0));
    EXPECT_EQ(std::string(item), "bp 1," + file.string() + ",0");
    EXPECT_FALSE(document->isModified()) << "marks are no change of the text";

    // A click in the margin asks, and the window keeps list and margin together.
    const int y = static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0L,
                                                         editor->positionFromLineIndex(2, 0)));
    // The marker margin lies to the right of margin 0, so its middle is the full width of margin 0
    // plus half its own.
    const int x = editor->marginWidth(0) + editor->marginWidth(ScriptEditor::MarkerMargin) / 2;
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(x, y + 2));
    EXPECT_TRUE(breakpoints.IsItem(file.c_str(), 2));
    EXPECT_EQ(editor->breakpointLines(), (std::vector<int>{0, 2}));
    run(CommandId::ToggleBreakpoint);
    EXPECT_FALSE(breakpoints.IsItem(file.c_str(), 0));
    EXPECT_EQ(editor->breakpointLines(), std::vector<int>{2});

    // The answer to the question for the bookmark's name: true accepts the box, "Loop" is the text
    // typed in it.
    ui_.stringAnswers.push_back({true, "Loop"});
    editor->setCursorPosition(1, 0);
    app.trigger(CommandId::AddBookmark);
    ASSERT_EQ(ui_.questions.size(), 1u);
    EXPECT_EQ(ui_.questions[0], "Bookmark");
    EXPECT_TRUE(_GetBookMarks()->IsItem(file.c_str(), 1));
    // Bookmarks are kept apart from breakpoints, in a list and a set of margin lines of their own.
    EXPECT_EQ(editor->bookmarkLines(), std::vector<int>{1});
    EXPECT_EQ(list->mode(), DebugList::Mode::Bookmarks);
    EXPECT_EQ(list->listModel().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Bookmarks");
    run(CommandId::French);
    EXPECT_EQ(list->listModel().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Marque page") << "the title follows the language";
    run(CommandId::English);

    // Reopened, the window shows the breakpoints the engine still holds.
    run(CommandId::CloseAll);
    EXPECT_EQ(app.OpenDocument(file.string(), false, false)->editor()->breakpointLines(), std::vector<int>{2});
    EXPECT_EQ(tree->mode(), InfoTree::Mode::Functions) << "an opened script shows the functions";
}

TEST_F(MainWindowTest, FindAndReplaceActOnTheActiveDocument)
{
    const auto file = dir_.write("find.kzs", "var speed\nspeed := 2;\nPRINT Speed;\n");
    TMDIFileApp& app = start({file.string()});
    ScriptEditor* editor = app.activeDocument()->editor();
    // The search goes on from the caret, so from the top the first match is the declaration:
    // "speed" starts at index 4, behind "var ".
    editor->setCursorPosition(0, 0);
    run(CommandId::Find);
    FindReplaceDialog* finder = app.finder();
    ASSERT_TRUE(finder->isVisible());
    EXPECT_FALSE(finder->findChild<QLineEdit*>("replace-text")->isVisible()) << "find alone";
    QTest::keyClicks(finder->findChild<QLineEdit*>("find-text"), "speed");
    QTest::mouseClick(finder->findChild<QPushButton*>("find-next"), Qt::LeftButton);
    int line = 0, index = 0, lineTo = 0, indexTo = 0;
    editor->getSelection(&line, &index, &lineTo, &indexTo);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(index, 4);
    // The command continues from the match selected by the button, with the same text still in the
    // find box.
    run(CommandId::FindNext);
    editor->getSelection(&line, &index, &lineTo, &indexTo);
    EXPECT_EQ(line, 1);

    run(CommandId::Replace);
    EXPECT_TRUE(finder->findChild<QLineEdit*>("replace-text")->isVisible());
    QTest::keyClicks(finder->findChild<QLineEdit*>("replace-text"), "pace");
    QTest::mouseClick(finder->findChild<QPushButton*>("replace-all"), Qt::LeftButton);
    EXPECT_EQ(editor->text(), "var pace\npace := 2;\nPRINT pace;\n") << "case is ignored unless asked";
    EXPECT_TRUE(app.activeDocument()->isModified());

    // The find field still holds "speed", and after the replacement the script has none left, so
    // the search ends in a message.
    QTest::mouseClick(finder->findChild<QPushButton*>("find-next"), Qt::LeftButton);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "Cannot find \"speed\".");
}

TEST_F(MainWindowTest, FindTakesEnterAsFindNextAndEscapeAsClose)
{
    const auto file = dir_.write("find.kzs", "var speed\nspeed := 2;\nPRINT speed;\n");
    TMDIFileApp& app = start({file.string()});
    ScriptEditor* editor = app.activeDocument()->editor();
    editor->setCursorPosition(0, 0);
    // Ctrl+F goes in as a key press on the document, so the shortcut is tested along with the
    // command.
    testing::pressInDocument(app, Qt::Key_F, Qt::ControlModifier);
    FindReplaceDialog* finder = app.finder();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finder->isVisible(); }, 2000));
    QLineEdit* text = finder->findChild<QLineEdit*>("find-text");
    ASSERT_TRUE(QTest::qWaitFor([&] { return text->hasFocus(); }, 2000));
    QTest::keyClicks(text, "speed");
    // Enter, Enter, Enter: the three matches in turn, the box open, the script as it was.
    for (int line : {0, 1, 2}) {
        // The key goes to whichever widget has the focus, as on a real keyboard. Had the focus
        // slipped to the editor, Return would overwrite the selected match, and the comparison of
        // the text below would show it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        int from = 0, index = 0, to = 0, toIndex = 0;
        editor->getSelection(&from, &index, &to, &toIndex);
        EXPECT_EQ(from, line);
        EXPECT_EQ(editor->selectedText(), "speed");
        EXPECT_TRUE(finder->isVisible());
    }
    EXPECT_EQ(editor->text(), "var speed\nspeed := 2;\nPRINT speed;\n");
    EXPECT_FALSE(app.activeDocument()->isModified());
    // Escape too goes to the focused widget, and has to close the box without touching the script.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(finder->isVisible());
    EXPECT_EQ(editor->text(), "var speed\nspeed := 2;\nPRINT speed;\n");
}

TEST_F(MainWindowTest, ProjectSavedAndReopenedWithItsWindowsAndBreakpoints)
{
    const auto first = dir_.write("study/first.kzs", "var a\nvar b\nvar c\n");
    const auto second = dir_.write("study/second.kzs", "var d\n");
    const auto project = dir_ / "study" / "gait.kzp";
    {
        TMDIFileApp& app = start({first.string()});
        app.OpenDocument(second.string(), false, true);
        app.trigger(CommandId::CloseAll);
        app.OpenDocument(first.string(), false, true);
        app.activeDocument()->editor()->setCursorPosition(2, 0);
        run(CommandId::ToggleBreakpoint);
        app.OpenDocument(second.string(), false, true);
        ui_.fileChoiceAnswers.push_back(std::vector<std::string>{project.string()});
        run(CommandId::SaveProjectAs);
        ASSERT_TRUE(std::filesystem::exists(project));
    }
    app_.reset();
    // The engine's list belongs to the process and outlives the application. Left filled, it would
    // give the reopened window its breakpoint even if the project had not stored it.
    _GetBreakPoints()->Clear();

    TMDIFileApp& again = start({project.string()});
    const std::vector<TMovaltEditFile*> documents = again.documents();
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0]->displayName().toStdString(), first.string());
    EXPECT_EQ(documents[1]->displayName().toStdString(), second.string());
    EXPECT_EQ(documents[0]->editor()->breakpointLines(), std::vector<int>{2});
    // The second file was opened last and was in front when the project was saved, so it is in
    // front again.
    EXPECT_EQ(again.activeDocument(), documents[1]);

    // The list beside the documents shows what the project brought: its breakpoints, and its spies
    // once it has some, with the view's button pressed.
    const auto shownList = [this](int button) {
        // Takes the command number of a view's button, checks that this button is pressed, and
        // returns the list's mode with the text of its rows, so that one comparison covers both.
        auto* list = qobject_cast<DebugList*>(app_->frame()->sidePanel()->debugList());
        auto* gadget = app_->frame()->sidePanel()->findChild<toolkit::TMyButtonGadget*>(QStringLiteral("cmd-%1").arg(button));
        EXPECT_TRUE(gadget && gadget->state() == toolkit::TMyButtonGadget::Down) << button;
        std::vector<std::string> rows;
        for (const DebugListModel::Row& row : list->listModel().rows()) rows.push_back(row.text.toStdString());
        return std::pair(list->mode(), rows);
    };
    // The row shows the file's name without its folder, and the line counted from one: index 2
    // becomes 3.
    EXPECT_EQ(shownList(237), std::pair(DebugList::Mode::Breakpoints, std::vector<std::string>{"first.kzs - line 3"}));
    // Adding a spy asks for the name to watch.
    ui_.stringAnswers.push_back({true, "total"});
    run(CommandId::AddSpy);
    ui_.fileChoiceAnswers.push_back(std::vector<std::string>{project.string()});
    run(CommandId::SaveProjectAs);
    app_.reset();
    // Cleared for the same reason as the breakpoints above: the spy has to come from the project.
    _GetSpyList()->Clear();
    start({project.string()});
    // The project holds a breakpoint and a spy now, and the spies are the view that is shown. No
    // program has run, so the name has no value to show.
    EXPECT_EQ(shownList(260), std::pair(DebugList::Mode::Spies, std::vector<std::string>{"total = ???"}));
}

// A C++ document with an added file and the message window, saved as a project: reopened, the
// files, the message window in its place and the project-files view are all back.
TEST_F(MainWindowTest, ACppProjectKeepsItsAddedFilesItsMessageWindowAndItsViews)
{
    const auto source = dir_.write("walk/walk.cpp", "#include \"walk.h\"\nint main() { return walk(); }\n");
    const auto extra = dir_.write("walk/extra.cpp", "#include <vector>\n#include \"walk.h\"\nint walk() { return 0; }\n");
    dir_.write("walk/walk.h", "int walk();\n");
    const auto project = dir_ / "walk" / "walk.kzp";
    // A place and size set by hand, so that finding them again after the reopening shows that they
    // were stored.
    const QRect messagePlace(20, 240, 420, 130);
    // Turns the tree into one string per file, the names below it after a colon, as in
    // ".../walk.cpp: walk.h". If the side panel holds another kind of widget the result is empty,
    // and the comparison fails instead of the loop reading a null pointer.
    const auto treeRows = [this] {
        auto* tree = qobject_cast<InfoTree*>(app_->frame()->sidePanel()->infoWindow());
        std::vector<std::string> rows;
        for (int row = 0; tree && row < tree->treeModel().rowCount(); ++row) {
            const QStandardItem* file = tree->treeModel().item(row);
            std::string text = file->text().toStdString() + ":";
            for (int child = 0; child < file->rowCount(); ++child) text += " " + file->child(child)->text().toStdString();
            rows.push_back(text);
        }
        return rows;
    };
    // The names below a file are its #include lines in their order, without quotes or angle
    // brackets: extra.cpp includes <vector> first, then "walk.h".
    const std::vector<std::string> projectFiles{source.string() + ": walk.h", extra.string() + ": vector walk.h"};
    {
        TMDIFileApp& app = start({source.string()});
        TMovaltEditFile* document = app.activeDocument();
        // Add Files as the user does: Add File, a file chosen, OK.
        ui_.fileChoiceAnswers.push_back(std::vector<std::string>{extra.string()});
        // The wait comes before the timer is set, which is why run() is not used here. Its wait
        // works the event loop, and the zero timer could fire in it, before there is a dialog.
        ASSERT_TRUE(QTest::qWaitFor([this] { return command(CommandId::AddFiles)->isEnabled(); }, 2000));
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // This click asks for a file and gets the answer queued above. Accepting the dialog
            // then puts the list into the document.
            QTest::mouseClick(dialog->findChild<QPushButton*>("ctl-102"), Qt::LeftButton);
            dialog->accept();
        });
        command(CommandId::AddFiles)->trigger();
        EXPECT_EQ(document->packageFiles().files, std::vector<std::string>{extra.string()});
        EXPECT_EQ(treeRows(), projectFiles) << "the project-files view follows the list";

        run(CommandId::NewMessageWindow);
        OutEditFile* messages = app.debugger().panes().messageWindow();
        ASSERT_NE(messages, nullptr);
        EXPECT_EQ(messages->font(), editorFont(app.options())) << "the message window writes in the editors' font";
        messages->parentWidget()->setGeometry(messagePlace);
        // The new message window took the front. The script's window is put back there before the
        // saving, and the reopened project is expected to have it active.
        app.frame()->GetClientWindow()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(document->parentWidget()));
        ui_.fileChoiceAnswers.push_back(std::vector<std::string>{project.string()});
        run(CommandId::SaveProjectAs);
        const platform::IniFile written(project);
        // The message window has no file, so the project's window list names it "Message". It is
        // the second entry, since the list counts from 0.
        EXPECT_EQ(written.getString("Options", "FILE 1"), "Message");
        // The files added to a document are stored in a section named by that document's path.
        EXPECT_EQ(written.getString(source.string(), "File_1"), extra.string());
    }
    // The window has to be gone before the project is opened again, so that what is checked below
    // was built from the stored project.
    app_.reset();

    TMDIFileApp& again = start({project.string()});
    ASSERT_EQ(again.documents().size(), 1u);
    TMovaltEditFile* reopened = again.documents()[0];
    EXPECT_EQ(reopened->document().fileName(), source);
    EXPECT_EQ(reopened->packageFiles().files, std::vector<std::string>{extra.string()});
    OutEditFile* messages = again.debugger().panes().messageWindow();
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(messages->parentWidget()->geometry(), messagePlace);
    EXPECT_EQ(again.activeDocument(), reopened);
    auto* filesButton = again.frame()->sidePanel()->findChild<toolkit::TMyButtonGadget*>("cmd-281");
    ASSERT_NE(filesButton, nullptr);
    EXPECT_EQ(filesButton->state(), toolkit::TMyButtonGadget::Down);
    EXPECT_EQ(qobject_cast<DebugList*>(again.frame()->sidePanel()->debugList())->mode(), DebugList::Mode::Bookmarks);
    // The extensions loaded at start took the tree; the button brings the project's files back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return filesButton->isEnabled(); }, 2000));
    // Clicked although it is already down: the click has to fill the tree again, not just change
    // the button's state.
    QTest::mouseClick(filesButton, Qt::LeftButton);
    EXPECT_EQ(treeRows(), projectFiles);
    EXPECT_EQ(filesButton->state(), toolkit::TMyButtonGadget::Down);
}

TEST_F(MainWindowTest, ContextMenuOffersTheDocumentsCommandsForTheClickedLine)
{
    const auto file = dir_.write("menu.kzs", "var a\nvar b\nvar c\n");
    TMDIFileApp& app = start({file.string()});
    ScriptEditor* editor = app.activeDocument()->editor();
    DebugList& list = app.debugger().panel().debugList();
    editor->setCursorPosition(0, 0);
    // Puts the debugger list on another view first, so that its change to the breakpoints can be
    // seen.
    run(CommandId::ShowSpies);
    QStringList offered;
    // A repeating timer, because the menu may not be up at the first tick. Until there is a popup,
    // the slot returns and waits for the next one.
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) offered << action->objectName();
        // The action is looked up while the menu is open and triggered once it has closed, in the
        // order of a real choice from a menu.
        QAction* add = menu->findChild<QAction*>("cmd-235");
        menu->close();
        if (add) add->trigger();
    });
    chooser.start(10);
    // A right click in the margin of the third line, the caret on the first.
    const QPoint third(5, static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0L,
                                                                  editor->positionFromLineIndex(2, 0))) + 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, third, editor->viewport()->mapToGlobal(third));
    // The menu runs inside this call, which returns when the chooser has closed it, so the timer
    // had to be started before.
    QApplication::sendEvent(editor->viewport(), &click);
    chooser.stop();
    // The commands have to come in this order. Separators were left out above.
    EXPECT_EQ(offered, (QStringList{"cmd-24322", "cmd-24323", "cmd-24324", "cmd-235", "cmd-243", "cmd-806"}));
    EXPECT_TRUE(_GetBreakPoints()->IsItem(file.c_str(), 2));
    EXPECT_EQ(editor->breakpointLines(), std::vector<int>{2});
    int line = 0, index = 0;
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 0) << "the caret stays where it was";
    // The debugger list shows the breakpoints, from the menu as from the margin.
    EXPECT_EQ(list.mode(), DebugList::Mode::Breakpoints);
    ASSERT_EQ(list.listModel().rows().size(), 1u);
    EXPECT_EQ(list.listModel().rows()[0].text, "menu.kzs - line 3");
    // Back to the spies, so that the margin click below also has a change of view to bring about.
    run(CommandId::ShowSpies);
    const int y = static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0L,
                                                         editor->positionFromLineIndex(1, 0)));
    const int x = editor->marginWidth(0) + editor->marginWidth(ScriptEditor::MarkerMargin) / 2;
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(x, y + 2));
    EXPECT_EQ(list.mode(), DebugList::Mode::Breakpoints);
    EXPECT_EQ(list.listModel().rows().size(), 2u);
}

TEST_F(MainWindowTest, FontDialogOpensOnTheFontTheEditorShows)
{
    const auto file = dir_.write("a.kzs", "var a\n");
    TMDIFileApp& app = start({file.string()});
    ScriptEditor* editor = app.activeDocument()->editor();
    // What the text is really drawn in, whatever face the settings name.
    const QFontInfo shown(editor->lexer()->font(0));
    QFont offered;
    QString listed;
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        offered = dialog->currentFont();
        // The first list of the dialog holds the families, with the offered one selected.
        if (auto* families = dialog->findChild<QListView*>()) listed = families->currentIndex().data().toString();
        dialog->reject();
    });
    // Ticks until the font dialog is up, so it does no harm that run() may work the event loop
    // first. A single shot could be spent during that wait.
    chooser.start(10);
    run(CommandId::Font);
    chooser.stop();
    EXPECT_EQ(offered.family().toStdString(), shown.family().toStdString());
    EXPECT_EQ(listed.toStdString(), shown.family().toStdString());
    // A point is 20 twips, so 220 twips make 11 points.
    EXPECT_EQ(offered.pointSizeF(), 11.0) << "the settings' 220 twips";
    EXPECT_EQ(app.options().editorFontSize, 220) << "a cancel changes nothing";
}

TEST_F(MainWindowTest, FailedSaveKeepsTheTextAndTellsWhy)
{
    const auto file = dir_.write("trials/a.kzs", "var a\n");
    TMDIFileApp& app = start({file.string()});
    TMovaltEditFile* document = app.activeDocument();
    // The caret is at the start of a freshly opened file, so the typed line goes in front of "var
    // a".
    QTest::keyClicks(document->editor(), "// edited");
    QTest::keyClick(document->editor(), Qt::Key_Return);
    // The folder is gone and a file holds its name: nothing can be written there.
    std::filesystem::remove_all(dir_ / "trials");
    // With a plain file called "trials", the folder cannot be made again, so saving to
    // trials/a.kzs has to fail whatever the rights of the user who runs the test.
    dir_.write("trials", "not a folder");

    run(CommandId::Save);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_NE(ui_.boxes[0].text.find("Unable to save"), std::string::npos) << ui_.boxes[0].text;
    // The type holds the buttons and the icon in one number. The mask keeps the icon's bits.
    EXPECT_EQ(ui_.boxes[0].type & platform::mb::IconMask, platform::mb::IconError);
    // Still modified, so the edit can be saved again later or elsewhere.
    EXPECT_TRUE(document->isModified());
    EXPECT_EQ(document->editor()->text(), "// edited\nvar a\n");
    // The failed save must not have replaced the file that stands in its way.
    EXPECT_EQ(readFile(dir_ / "trials"), "not a folder");
}

TEST_F(MainWindowTest, ClosingAModifiedDocumentAsksToSaveIt)
{
    struct Case {
        int answer;
        bool closes;
        std::string onDisk;
    } cases[] = {
        {platform::mb::IdCancel, false, "old\n"},
        {platform::mb::IdNo, true, "old\n"},
        {platform::mb::IdYes, true, "new old\n"},
    };
    const auto file = dir_.write("a.kzs", "old\n");
    TMDIFileApp& app = start();
    for (const Case& close : cases) {
        // Puts the file back before the document is opened, so that what is on disk afterwards is
        // the result of this answer alone.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "old\n";
        TMovaltEditFile* document = app.OpenDocument(file.string(), false, true);
        QTest::keyClicks(document->editor(), "new ");
        ui_.boxes.clear();
        ui_.boxAnswers.push_back(close.answer);
        // Closing may delete the window. A QPointer turns null when that happens, so a deleted
        // window and a hidden one can both be counted as closed below.
        QPointer<QMdiSubWindow> child = qobject_cast<QMdiSubWindow*>(document->parentWidget());
        child->close();
        // Lets the event loop finish whatever the closing left for later.
        QTest::qWait(0);
        ASSERT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(ui_.boxes[0].type & platform::mb::ButtonMask, platform::mb::YesNoCancel);
        EXPECT_EQ(child.isNull() || !child->isVisible(), close.closes) << close.answer;
        EXPECT_EQ(readFile(file), close.onDisk) << close.answer;
        // After Cancel the window is still open with its edit. Agreeing to the closing beforehand
        // lets it go without another question, so the next case opens the file anew and not this
        // edited window.
        if (child && child->isVisible()) {
            document->setCloseAgreed(true);
            child->close();
        }
    }
}

TEST_F(MainWindowTest, QuittingWritesTheSettingsAndRecentFilesOnlyOnceEveryDocumentAgreed)
{
    const auto first = dir_.write("first.kzs", "a\n");
    const auto second = dir_.write("second.kzs", "b\n");
    {
        TMDIFileApp& app = start({first.string()});
        app.OpenDocument(second.string(), false, true);
        QTest::keyClicks(app.activeDocument()->editor(), "x");
        ui_.boxAnswers.push_back(platform::mb::IdCancel);
        // One Cancel stops the whole closing: the frame stays and no settings are written yet.
        EXPECT_FALSE(app.frame()->close());
        EXPECT_TRUE(app.frame()->isVisible());
        EXPECT_FALSE(std::filesystem::exists(settingsFile()));

        ui_.boxAnswers.push_back(platform::mb::IdNo);
        run(CommandId::Exit);
        EXPECT_FALSE(app.frame()->isVisible());
        // One question from the refused closing and one from Exit.
        EXPECT_EQ(ui_.boxes.size(), 2u) << "no second question while the windows close";
        EXPECT_EQ(readFile(second), "b\n");
    }
    // Read after the window has closed, since that is when the settings are written.
    const platform::IniFile written(settingsFile());
    EXPECT_GT(written.getInt("Options", "WL", 0), 0);
    EXPECT_GT(written.getInt("Options", "HL", 0), 0);
    EXPECT_EQ(written.getInt("Options", "Lang", -1), 1);
    // The newest file comes first, so the second one opened is File1.
    EXPECT_EQ(written.getString("Recent Files", "File1"), second.string());
    EXPECT_EQ(written.getString("Recent Files", "File2"), first.string());

    // The next start offers them at the end of the File menu.
    app_.reset();
    TMDIFileApp& again = start();
    // The first menu of the bar is the File menu.
    QMenu* file = again.frame()->menuBar()->actions().at(0)->menu();
    QAction* recent = nullptr;
    // A recent file is labelled with its place in the list: "&2" stands before the first script,
    // because the second one was opened after it.
    for (QAction* entry : file->actions())
        if (entry->text() == "&2 " + QString::fromStdString(first.string())) recent = entry;
    ASSERT_NE(recent, nullptr);
    recent->trigger();
    ASSERT_NE(again.activeDocument(), nullptr);
    EXPECT_EQ(again.activeDocument()->displayName().toStdString(), first.string());
    // Opening the entry moved it from second place to the front.
    EXPECT_EQ(again.recentFiles().entries().front(), first.string());
}

TEST_F(MainWindowTest, SecondStartHandsItsFileToTheRunningWindow)
{
    const auto file = dir_.write("handed.kzs", "var handed\n");
    TMDIFileApp& app = start();
    const QString socket = QString::fromStdString((dir_ / instanceSocketName).string());
    // This test plays both sides: the object here answers for the running window, while a thread
    // of the same process plays the second start.
    toolkit::SingleInstance running(socket);
    ASSERT_TRUE(running.listen([&app](const QStringList& arguments) { app.CmOpenForwarded(arguments); }));
    // Minimised, to see whether a hand-over brings the window back up.
    app.frame()->showMinimized();

    // A start without arguments changes nothing.
    EXPECT_TRUE(toolkit::testing::handOverFromThread(socket, {}));
    // Nothing is expected to happen, so there is no condition to wait for. The pause gives a wrong
    // reaction time to show.
    QTest::qWait(100);
    EXPECT_TRUE(app.frame()->isMinimized());

    EXPECT_TRUE(toolkit::testing::handOverFromThread(socket, {"-x", QString::fromStdString(file.string())}));
    // The hand-over returns once the line is taken, which may be before the file is open, so the
    // document is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.activeDocument() != nullptr; }, 3000));
    EXPECT_EQ(app.activeDocument()->editor()->text(), "var handed\n");
    EXPECT_FALSE(app.settings().autoRun) << "a forwarded -x is ignored";
    EXPECT_FALSE(app.frame()->isMinimized());
}

TEST_F(MainWindowTest, OnlyRegularFilesOpenFromTheCommandLineTheRecentFilesAndAHandOver)
{
    const auto fifo = dir_ / "pipe.kzs";
    // Nothing writes to the FIFO, so a plain open for reading would block.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto huge = dir_.write("huge.kzs", "");
    // One byte over the limit: 64 << 20 is 67,108,864 bytes, and the file is made 67,108,865 long
    // by setting its size.
    std::filesystem::resize_file(huge, (64u << 20) + 1);
    std::filesystem::create_directories(settingsFile().parent_path());
    // Written before the start, because there is no other way to get such a name into the recent
    // files here.
    std::ofstream(settingsFile()) << "[Recent Files]\nFile1=/dev/zero\n";

    // A FIFO would hold the window for good, /dev/zero would fill the memory.
    TMDIFileApp& app = start({fifo.string()});
    QMenu* file = app.frame()->menuBar()->actions().at(0)->menu();
    QAction* recent = nullptr;
    // The FIFO given on the command line took first place, which moved the entry from the settings
    // to second.
    for (QAction* entry : file->actions())
        if (entry->text() == "&2 /dev/zero") recent = entry;
    ASSERT_NE(recent, nullptr);
    recent->trigger();
    const QString socket = QString::fromStdString((dir_ / instanceSocketName).string());
    toolkit::SingleInstance running(socket);
    ASSERT_TRUE(running.listen([&app](const QStringList& arguments) { app.CmOpenForwarded(arguments); }));
    EXPECT_TRUE(toolkit::testing::handOverFromThread(socket, {QString::fromStdString(huge.string())}));
    // A refused file still gets a window, so three refusals leave three documents.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.documents().size() == 3; }, 3000));

    const std::string notAFile = " is not a regular file: only files can be opened as documents.";
    const std::vector<std::string> reasons{fifo.string() + notAFile, "/dev/zero" + notAFile,
                                           huge.string() + " is larger than 64 MiB, the most that a document may hold."};
    // One message for each refusal. The loop below relies on messages and documents both being in
    // the order of the attempts: command line, recent file, hand-over.
    ASSERT_EQ(ui_.boxes.size(), reasons.size());
    for (size_t i = 0; i < reasons.size(); ++i) {
        // Each reason starts with the path, so the text up to the first blank is the path,
        // provided the temporary folder has no blank in its name.
        const std::string shown = reasons[i].substr(0, reasons[i].find(' '));
        EXPECT_EQ(ui_.boxes[i].text, "Unable to read file " + shown + " from disk.\n" + reasons[i]);
        EXPECT_FALSE(app.documents()[i]->document().hasFileName()) << "saving must not replace " << shown;
    }
}

TEST_F(MainWindowTest, AFileHasOneWindowWhereverItIsOpenedFrom)
{
    const auto file = dir_.write("gait/a.kzs", "var a\n");
    const auto other = dir_.write("gait/other.kzs", "var other\n");
    const auto sameButCase = dir_.write("gait/A.kzs", "var capital\n");
    std::filesystem::create_symlink(file, dir_ / "link.kzs");
    TMDIFileApp& app = start({file.string()});
    TMovaltEditFile* first = app.activeDocument();
    ASSERT_NE(first, nullptr);
    // The unsaved edit marks this window. If the file were read again into it or into a new one,
    // the text would differ from what is kept here.
    QTest::keyClicks(first->editor(), "// unsaved ");
    const QString edited = first->editor()->text();
    // A second document, to have another window in front before each way is tried.
    app.OpenDocument(other.string(), false, true);

    const QString socket = QString::fromStdString((dir_ / instanceSocketName).string());
    toolkit::SingleInstance running(socket);
    ASSERT_TRUE(running.listen([&app](const QStringList& arguments) { app.CmOpenForwarded(arguments); }));
    struct Way {
        const char* name;
        std::function<void()> open;
    } const ways[] = {
        {"File > Open (F3)",
         [&] {
             ui_.fileChoiceAnswers.push_back(std::vector<std::string>{file.string()});
             testing::pressInDocument(app, Qt::Key_F3);
         }},
        {"through a link", [&] { app.OpenDocument((dir_ / "link.kzs").string(), false, true); }},
        {"by another spelling",
         [&] { app.OpenDocument((dir_ / "gait" / ".." / "gait" / "a.kzs").string(), false, true); }},
        {"a second start",
         [&] { toolkit::testing::handOverFromThread(socket, {QString::fromStdString(file.string())}); }},
        {"a recent file", [&] { app.openChosenFile(file.string()); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Window 1 is the other script. With it in front, the first document can become active
        // only if the way under test brings it up.
        app.frame()->GetClientWindow()->setActiveSubWindow(app.frame()->GetClientWindow()->subWindowList().at(1));
        way.open();
        // Waited for, because a hand-over may open its file after the call has returned. The other
        // ways meet the condition at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return app.activeDocument() == first; }, 3000)) << "that window came up";
        EXPECT_EQ(app.documents().size(), 2u);
        EXPECT_EQ(first->editor()->text(), edited) << "with its edits";
    }

    // A file whose name differs only in case is another file here.
    app.OpenDocument(sameButCase.string(), false, true);
    ASSERT_EQ(app.documents().size(), 3u);
    EXPECT_EQ(app.activeDocument()->editor()->text(), "var capital\n");
    EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes.at(0).text;

    // A project that names the file twice opens it once.
    const auto project = dir_.write("gait/twice.kzp", "[Options]\nFileCount=2\nFILE 0=" + other.string() + "\nFILE 1=" +
                                                          other.string() + "\n");
    // The first document still has its unsaved edit, so loading the project asks about it. No
    // drops the edit and lets the loading go on.
    ui_.boxAnswers.push_back(platform::mb::IdNo);
    app.LoadProject(project.string());
    // The windows open before are gone, and the two entries of the project gave a single one.
    ASSERT_EQ(app.documents().size(), 1u);
    EXPECT_EQ(app.documents()[0]->document().fileName(), other);
}

TEST_F(MainWindowTest, SavingOverAFileChangedOnDiskAsksFirst)
{
    const auto file = dir_.write("a.kzs", "PROCEDURE Main()\nEND;\n");
    TMDIFileApp& app = start({file.string()});
    TMovaltEditFile* document = app.activeDocument();
    document->editor()->setCursorPosition(0, 0);
    QTest::keyClicks(document->editor(), "// mine");
    QTest::keyClick(document->editor(), Qt::Key_Return);
    // Another program, or a window of another zelbrin, writes the file meanwhile.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "// theirs\nPROCEDURE Main()\nEND;\n";

    struct Case {
        const char* how;
        int key;
        int answer;
        std::string onDisk;
    } const cases[] = {
        {"F2, kept theirs", Qt::Key_F2, platform::mb::IdNo, "// theirs\nPROCEDURE Main()\nEND;\n"},
        {"F9, kept theirs", Qt::Key_F9, platform::mb::IdNo, "// theirs\nPROCEDURE Main()\nEND;\n"},
        {"F2, replaced", Qt::Key_F2, platform::mb::IdYes, "// mine\nPROCEDURE Main()\nEND;\n"},
    };
    // The cases share one document, so their order matters: the two refusals leave both texts as
    // they were for the next case, and the replacement, which ends the conflict, comes last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ui_.boxes.clear();
        ui_.boxAnswers.push_back(c.answer);
        testing::pressInDocument(app, c.key);
        ASSERT_FALSE(ui_.boxes.empty());
        EXPECT_EQ(ui_.boxes[0].text, file.string() + " has been changed on disk since it was read.\n"
                                                     "Replace it with the text of this window?");
        // The second button is No, so a hurried Enter keeps the file on disk.
        EXPECT_EQ(ui_.boxes[0].type & platform::mb::DefaultButtonMask, platform::mb::DefaultButton2) << "keep theirs";
        EXPECT_EQ(readFile(file), c.onDisk);
        // After No the window still differs from the file and stays modified. After Yes they are
        // equal.
        EXPECT_EQ(document->isModified(), c.answer == platform::mb::IdNo);
    }
    // Saved, the file is the window's again: no more questions.
    ui_.boxes.clear();
    QTest::keyClicks(document->editor(), "x");
    testing::pressInDocument(app, Qt::Key_F2);
    EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes.at(0).text;
    // The caret stood behind the first typed line, so the x lands in front of PROCEDURE.
    EXPECT_EQ(readFile(file), "// mine\nxPROCEDURE Main()\nEND;\n");
}

TEST_F(MainWindowTest, DroppedFilesOpenInTheirOrder)
{
    const auto script = dir_.write("a.kzs", "var a\n");
    const auto text = dir_.write("notes.txt", "notes\n");
    const auto cpp = dir_.write("ext.cpp", "int main() { return 0; }\n");
    TMDIFileApp& app = start();
    QMimeData data;
    // Three kinds of file in one drop: a script, a plain text and a C++ source.
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(script.string())),
                  QUrl::fromLocalFile(QString::fromStdString(text.string())),
                  QUrl::fromLocalFile(QString::fromStdString(cpp.string()))});
    // The drop goes to the window that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(app.frame(), &enter);
    // Without an accepted entry, a real drag would offer no drop here.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(app.frame(), &drop);
    // The drop is handled inside sendEvent, so the documents are there at once.
    const std::vector<TMovaltEditFile*> documents = app.documents();
    ASSERT_EQ(documents.size(), 3u);
    EXPECT_EQ(documents[0]->displayName().toStdString(), script.string());
    EXPECT_EQ(documents[1]->displayName().toStdString(), text.string());
    // The extension is all that tells the C++ source from the others here, as the files are opened
    // in the same way.
    EXPECT_EQ(documents[2]->document().kind(), DocumentKind::Cpp);
    EXPECT_NE(dynamic_cast<QsciLexerCPP*>(documents[2]->editor()->lexer()), nullptr) << "C++ is coloured as C++";
    // The last file opened is the most recent one.
    EXPECT_EQ(app.recentFiles().entries().front(), cpp.string());
}

TEST_F(MainWindowTest, ScriptsOfSeveralMegabytesOpenAndSaveWhole)
{
    // Grows line by line to at least 6 MiB. Each line holds the size reached before it, so no two
    // are alike, and a lost, repeated or swapped piece would show in the comparison.
    std::string big;
    while (big.size() < 6u << 20) big += "  PRINT \"sample\", " + std::to_string(big.size()) + ", ENDL;\n";
    const auto file = dir_.write("big.kzs", big);
    TMDIFileApp& app = start({file.string()});
    TMovaltEditFile* document = app.activeDocument();
    document->editor()->setCursorPosition(0, 0);
    QTest::keyClicks(document->editor(), "//");
    run(CommandId::Save);
    // The saved file is the original with the two typed characters in front, compared byte for
    // byte.
    EXPECT_EQ(readFile(file), "//" + big);
}

TEST_F(MainWindowTest, FrameCommandsLanguageBarsAndSidePanel)
{
    TMDIFileApp& app = start();
    TMyOneFrame* frame = app.frame();
    EXPECT_EQ(frame->menuBar()->actions().at(0)->text(), "&File");
    run(CommandId::French);
    // The command changes the engine's language number along with the window, and the number is
    // checked before the menus.
    EXPECT_EQ(_get_lang(), 0);
    EXPECT_EQ(frame->menuBar()->actions().at(0)->text(), "&Fichier");
    // The blank at the end belongs to the text of the command.
    EXPECT_EQ(command(CommandId::Save)->text(), "&Enregistrer ");
    run(CommandId::English);
    EXPECT_EQ(frame->menuBar()->actions().at(0)->text(), "&File");

    EXPECT_FALSE(command(CommandId::HintMode)->isChecked());
    run(CommandId::HintMode);
    // The check mark follows the state a moment later, so the event loop gets a turn before it is
    // read.
    QTest::qWait(0);
    EXPECT_EQ(frame->toolBar()->hintMode(), 2);
    EXPECT_TRUE(command(CommandId::HintMode)->isChecked());

    const Qt::ToolBarArea areas[] = {Qt::LeftToolBarArea, Qt::RightToolBarArea, Qt::TopToolBarArea};
    for (Qt::ToolBarArea area : areas) {
        // Each call moves the tool bar on by one side, and the third brings it to the top.
        run(CommandId::ToolBarPosition);
        EXPECT_EQ(frame->toolBarArea(frame->toolBar()), area);
    }
    run(CommandId::StatusBar);
    EXPECT_FALSE(frame->statusBar()->isVisible());
    run(CommandId::ToolBar);
    EXPECT_FALSE(frame->toolBar()->isVisible());
    QTest::qWait(0);
    EXPECT_FALSE(command(CommandId::ToolBar)->isChecked());

    // The five view buttons, and the band at the list's top that sets the list's height.
    TMyDockableControlBar* panel = frame->sidePanel();
    QStringList buttons;
    for (auto* button : panel->findChildren<toolkit::TMyButtonGadget*>()) buttons << button->objectName();
    // The order matters as well as the names, since it is the order in which the panel made its
    // buttons.
    EXPECT_EQ(buttons, (QStringList{"cmd-260", "cmd-237", "cmd-242", "cmd-281", "cmd-273"}));
    EXPECT_EQ(panel->listHeight(), 150);
    EXPECT_EQ(panel->treeWidth(), 200);
    auto* band = panel->findChild<QWidget*>("height-grip");
    const QPoint middle = band->rect().center();
    QTest::mousePress(band, Qt::LeftButton, {}, middle);
    // The band is the top edge of the list, so pulling it 40 pixels up makes the list 40 higher:
    // 150 becomes 190.
    QTest::mouseMove(band, middle + QPoint(0, -40));
    QTest::mouseRelease(band, Qt::LeftButton, {}, middle + QPoint(0, -40));
    EXPECT_EQ(panel->listHeight(), 190);
    EXPECT_NE(panel->infoWindow()->objectName(), QString());
    EXPECT_EQ(panel->infoWindow()->objectName(), "wnd-444");
    EXPECT_EQ(panel->debugList()->objectName(), "wnd-445");

    // Arrange Icons lines the minimised windows up along the client's foot.
    const auto first = dir_.write("one.kzs", "var a\n");
    const auto second = dir_.write("two.kzs", "var b\n");
    QMdiArea& client = *frame->GetClientWindow();
    std::vector<QMdiSubWindow*> minimised;
    for (const auto& file : {first, second}) {
        minimised.push_back(qobject_cast<QMdiSubWindow*>(app.OpenDocument(file.string(), false, false)->parentWidget()));
        minimised.back()->showMinimized();
        // Moved off the foot on purpose, so that the command has something to put right.
        minimised.back()->move(150, 20);
    }
    run(CommandId::ArrangeIcons);
    const int foot = client.viewport()->height();
    // bottom() of a QRect is the last row inside it, one less than top plus height, hence the 1.
    EXPECT_EQ(minimised[0]->geometry().bottom() + 1, foot);
    EXPECT_EQ(minimised[1]->geometry().bottom() + 1, foot);
    EXPECT_EQ(minimised[0]->x(), 0);
    // The second window starts where the first one ends, with no gap: x 0 plus its width.
    EXPECT_EQ(minimised[1]->x(), minimised[0]->width());
}

// Add/Remove File of the project dialog shows the added-files dialog of the Master file named in
// it, which it opens when needed, and the Master file is the project's again afterwards.
TEST_F(MainWindowTest, TheProjectDialogAddsFilesToTheMasterItNames)
{
    const auto master = dir_.write("gait/gait.kzs", "PROCEDURE Main()\nEND;\n");
    const auto data = dir_.write("gait/norms.txt", "1 2 3\n");
    TMDIFileApp& app = start();
    // A name that differs from the one typed below, to see whether the cancelled dialog leaves a
    // trace in the options.
    app.options().masterFile = "/elsewhere/kept.kzs";
    ui_.fileChoiceAnswers.push_back(std::vector<std::string>{data.string()});
    // Waits first and triggers later, without run(), so that the zero timer is not spent before
    // the project dialog is open.
    ASSERT_TRUE(QTest::qWaitFor([this] { return command(CommandId::ProjectParameters)->isEnabled(); }, 2000));
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Control numbers belong to their dialog: ctl-102 is the Master file's field here and the
        // button that adds a file in the dialog below.
        dialog->findChild<QLineEdit*>("ctl-102")->setText(QString::fromStdString(master.string()));
        // The files dialog comes up inside the click: it adds the file and is confirmed.
        QTimer::singleShot(0, [] {
            auto* files = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr);
            QTest::mouseClick(files->findChild<QPushButton*>("ctl-102"), Qt::LeftButton);
            files->accept();
        });
        // The click returns once the files dialog has been confirmed from the inner timer, which
        // therefore has to be set first. After that, the project dialog is cancelled.
        QTest::mouseClick(dialog->findChild<QPushButton*>("ctl-107"), Qt::LeftButton);
        dialog->reject();
    });
    command(CommandId::ProjectParameters)->trigger();
    ASSERT_EQ(app.documents().size(), 1u);
    EXPECT_EQ(app.documents()[0]->document().fileName(), master);
    // The added file stays with the document, although the project dialog was cancelled: the files
    // dialog had its own confirmation.
    EXPECT_EQ(app.documents()[0]->packageFiles().files, std::vector<std::string>{data.string()});
    EXPECT_EQ(app.options().masterFile, "/elsewhere/kept.kzs") << "cancelled: the Master file stays";
}

TEST_F(MainWindowTest, DamagedSettingsAndTipsAreReportedAndLeftAlone)
{
    std::filesystem::create_directories(settingsFile().parent_path());
    dir_.write("documents/Movalt/pavok.ini", "[Options]\nWL=300\n");
    // Extends the file to 32 MiB behind its valid first lines, so that only its size is a reason
    // to refuse it.
    std::filesystem::resize_file(settingsFile(), 32u << 20);
    // Control bytes, bytes that are no UTF-8 and a tip far longer than the box holds.
    dir_.write("program/TIPMOVALT.INI", "[TipOfTheDay]\nStartup=1\n[Tips]\n0=\x01\x02\xff,\xfe" + std::string(5000, 'x') + "\n");
    QString tipBody;
    QTimer closer;
    // The tip comes up while the application starts, so the timer has to run before start() is
    // called. Nothing else here closes the dialog.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            tipBody = dialog->findChild<QLabel*>("ctl-11004")->text();
            dialog->reject();
        }
    });
    closer.start(10);
    TMDIFileApp& app = start();
    closer.stop();
    EXPECT_FALSE(tipBody.isEmpty()) << "the tip was shown";
    // The tip is more than 5000 characters long, and at most 500 of them reach the label.
    EXPECT_LE(tipBody.size(), 500);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_NE(ui_.boxes[0].text.find("too large"), std::string::npos) << ui_.boxes[0].text;
    // The 300 in the file is not taken over: the width is 200, as in a start without a settings
    // file.
    EXPECT_EQ(app.settings().sidePanelWidth, 200);
    app.frame()->close();
    // Closing the window normally writes the settings. Here the file keeps its full size, so what
    // it held can still be rescued by hand.
    EXPECT_EQ(std::filesystem::file_size(settingsFile()), 32u << 20) << "the file is not replaced";
}

// The help book that the build writes; the window's help commands open it.
class MainWindowHelpTest : public MainWindowTest {
protected:
    // The path is set after the start, which is early enough because the tests open the help
    // later.
    TMDIFileApp& startWithBook(std::vector<std::string> arguments = {})
    {
        TMDIFileApp& app = start(std::move(arguments));
        app.options().helpPath = book_.string();
        return app;
    }
    // The help is a window of its own and not a child of the frame, so it is searched for among
    // the top-level windows. A hidden one counts as none.
    static toolkit::HelpWindow* helpWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* help = dynamic_cast<toolkit::HelpWindow*>(window); help && help->isVisible()) return help;
        return nullptr;
    }
    // The page the help shows, with its anchor: "builtins-math.html#Sqrt".
    static QString shown()
    {
        // Returns a text in place of a page when no help is open, so that a failed comparison says
        // so by itself.
        toolkit::HelpWindow* help = helpWindow();
        if (!help) return QStringLiteral("(no help window)");
        const QUrl page = help->browser()->source();
        return page.fragment().isEmpty() ? page.fileName() : page.fileName() + "#" + page.fragment();
    }

    // The book is looked for beside the built programs and not in the temporary folder, so it has
    // to be built before these tests run.
    const std::filesystem::path book_ = toolkit::helpBookContents(std::filesystem::path(MOVALT_BINARY_DIR) / "bin");
};

TEST_F(MainWindowHelpTest, F1OnTheWindowOpensTheContentsAndUsingHelpItsOwnPage)
{
    ASSERT_TRUE(std::filesystem::exists(book_)) << "the build writes the help book";
    TMDIFileApp& app = startWithBook();
    app.frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.frame()));
    // The menu bar, made anew in the language of the first idle moment, shows a moment later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.frame()->menuBar()->isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return command(CommandId::HelpContents)->isEnabled(); }, 2000));
    // Whatever has the focus (at the start, the side panel's tree with nothing to document).
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The key is sent to the focused widget, not to the frame, so F1 has to work from wherever the
    // focus is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(shown(), "contents.html");
    EXPECT_TRUE(ui_.boxes.empty());

    run(CommandId::UsingHelp);
    EXPECT_EQ(shown(), "using-help.html");
    run(CommandId::HelpIndex);
    ASSERT_NE(helpWindow(), nullptr);
    // The index opened by its command starts without a search. The word help below fills in the
    // same field.
    EXPECT_TRUE(helpWindow()->searchField()->text().isEmpty());
    EXPECT_GT(helpWindow()->indexList()->count(), 500) << "every word of the book";
    run(CommandId::HelpContents);
    EXPECT_EQ(shown(), "contents.html");
}

TEST_F(MainWindowHelpTest, WordHelpOpensTheEntryOfTheWordUnderTheCaret)
{
    const auto file = dir_.write("walk.kzs",
                                 "PROCEDURE Main()\n"
                                 "  VAR d := Sqrt(2.0);\n"
                                 "  WHILE d > 1 DO d := d / 2; END;\n"
                                 "  Walkk(d);\n"
                                 "\n"
                                 "END;\n");
    TMDIFileApp& app = startWithBook({file.string()});
    TMovaltEditFile* document = app.activeDocument();
    ASSERT_NE(document, nullptr);
    ScriptEditor* editor = document->editor();

    // The command (the Help menu's "Win32 Help", F11, the tool-bar button) with the caret inside
    // the built-in's name: its entry.
    editor->setCursorPosition(1, 13);
    run(CommandId::Win32Help);
    EXPECT_EQ(shown(), "builtins-math.html#Sqrt");
    // A keyword has its entry in the language pages; F11 in the text does the same.
    editor->setCursorPosition(2, 4);
    QTest::keyClick(editor, Qt::Key_F11);
    EXPECT_EQ(shown(), "statements.html#WHILE");
    // A word without an entry opens the index, searched for it.
    editor->setCursorPosition(3, 4);
    QTest::keyClick(editor, Qt::Key_F11);
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_EQ(helpWindow()->searchField()->text(), "Walkk");

    // F1 in the text opens the entry of the word at the caret, and on a blank the contents.
    editor->setCursorPosition(1, 11);
    QTest::keyClick(editor, Qt::Key_F1);
    EXPECT_EQ(shown(), "builtins-math.html#Sqrt");
    editor->setCursorPosition(4, 0);
    QTest::keyClick(editor, Qt::Key_F1);
    EXPECT_EQ(shown(), "contents.html");
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(MainWindowHelpTest, AMissingBookIsReportedOnce)
{
    TMDIFileApp& app = start();
    // A path in the temporary program folder, where no book was written.
    app.options().helpPath = (dir_ / "program" / "help" / "contents.html").string();
    run(CommandId::HelpContents);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_NE(ui_.boxes[0].text.find("contents.html"), std::string::npos);
    // After the message no empty help window is left open.
    EXPECT_EQ(helpWindow(), nullptr);
}

TEST(HelpKeyFilter, F1InADialogOrMenuOpensTheHelpAndGoesNoFurther)
{
    toolkit::testing::qtApplication();
    int opened = 0;
    // Counts the calls where the application would open its help, so the filter is tested without
    // a main window or a book.
    HelpKeyFilter filter([&] { ++opened; });
    // Installed on the application, the filter sees the events of all widgets and has to tell by
    // itself which of them lie in a dialog or a menu.
    qApp->installEventFilter(&filter);
    QDialog dialog;
    QLineEdit* field = new QLineEdit(&dialog);
    QMainWindow window;
    QLineEdit* plain = new QLineEdit(&window);
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(opened, 1);
    // The same key on the same kind of field, but in a main window: the count stays at 1.
    QTest::keyClick(plain, Qt::Key_F1);
    EXPECT_EQ(opened, 1) << "only dialogs and menus";
    // The application is shared with the other tests, and this filter refers to a local counter.
    qApp->removeEventFilter(&filter);
}

}  // namespace
}  // namespace movalt::ide
