/*
 * Drives a real main window through its commands, menus and simulated mouse and keyboard input,
 * then checks what follows in titles, tree, property sheet, message boxes and files on disk. The
 * fixture builds a fresh frame over a temporary folder for each test, and the tests reach
 * documents through the frame's client area. Answers to message boxes and file choices are queued
 * in the scripted UI before the command that asks for them, because the question comes up while
 * that command is still running. A document left modified can hold up closing with a question, so
 * tests clear that flag where they want a window to go quietly.
 */
#include "designer/app/command_texts.h"
#include "designer/app/info_window.h"
#include "designer/app/my_mdi_client.h"
#include "designer/app/plinth_frame.h"
#include "designer/app/property_link.h"
#include "designer/core/library_generator.h"
#include "designer/core/pnk_file.h"
#include "designer/tests/sample_documents.h"
#include "designer/window/design_edits.h"
#include "designer/window/my_mdi_child.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/bmp_menu.h"
#include "toolkit/help_window.h"
#include "toolkit/testing/qt_application.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace movalt::designer {
namespace {

using platform::testing::readFile;
using platform::testing::ScriptedUi;
using platform::testing::TempDir;

// Takes the place of the real launcher, so that a command which starts a program leaves an entry
// in the list and no process behind. The empty optional it returns carries no text back to the
// frame.
class RecordingLauncher : public ProgramLauncher {
public:
    std::optional<Text> start(const std::filesystem::path& program, const std::string& argument) override
    {
        calls.emplace_back(program, argument);
        return std::nullopt;
    }
    std::vector<std::pair<std::filesystem::path, std::string>> calls;
};

// The order of the fields matters: members are destroyed in reverse, so the frame goes first,
// while the launcher, the file paths and the temporary folder it was built with are still there. A
// field the frame depends on belongs above it.
class PlinthFrameTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is made, so it is set up once for
    // the whole suite and not in SetUp.
    static void SetUpTestSuite() { toolkit::testing::qtApplication(); }

    void SetUp() override
    {
        // The dialog properties of a new document are answered with Cancel.
        ui.onCommand = {};
        // Both ini files are placed in the test's own folder and neither exists yet. Tests can
        // therefore take the mere presence of the settings file as proof that it was written.
        files = {folder.path() / "pavok.ini", folder.path() / "vzpavok.ini"};
        PlinthSettings settings;
        // Fixed to English because the tests compare titles and menu texts word for word.
        settings.language = Language::English;
        frame = std::make_unique<TPlinthFrame>(settings, files, launcher, folder.path());
        frame->show();
        // Simulated clicks and focus changes need a window that is really on screen; the assertion
        // ends the test here if it does not appear in time.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    void TearDown() override
    {
        // The frame is destroyed right after this. With the flags cleared, no document has a
        // reason to ask about saving while there is no answer queued.
        for (TMyMDIChild* window : frame->client()->documents()) window->document().modified = false;
    }

    // A new document without its dialog-properties dialog in the way.
    TMyMDIChild* newDocument()
    {
        // Must come before the trigger: the properties dialog runs its own event loop inside that
        // call, and the zero timer fires in that loop. Set afterwards, it would never get its
        // turn, since the trigger would still be waiting for the dialog.
        cancelModalDialogs();
        frame->trigger(CommandId::New);
        return frame->client()->activeDocument();
    }
    static void cancelModalDialogs()
    {
        QTimer::singleShot(0, [] {
            // With no modal widget open the timer does nothing. The cast takes for granted that
            // whatever is modal at that moment is a QDialog.
            if (QWidget* modal = QApplication::activeModalWidget()) static_cast<QDialog*>(modal)->reject();
        });
    }
    // Titles are returned with their mnemonic ampersands, as in "&File", so the comparisons cover
    // the shortcut letters too.
    QStringList menuTitles() const
    {
        QStringList titles;
        for (QAction* menu : frame->menuBar()->actions()) titles << menu->text();
        return titles;
    }
    // The tool has to be chosen again before each placement: after one click on the canvas the
    // pointer is the active tool once more, as CommandsFollowTheActiveDocument checks.
    void place(TMyMDIChild* window, CommandId tool, QPoint at)
    {
        frame->trigger(tool);
        QTest::mouseClick(window->canvas(), Qt::LeftButton, {}, at);
    }
    // Draws a control by its two corners. The move to the midpoint makes it a drag and not two
    // separate clicks: from (10,10) to (130,90) the mouse passes (70,50).
    void placeByDrag(TMyMDIChild* window, CommandId tool, QPoint from, QPoint to)
    {
        frame->trigger(tool);
        QTest::mousePress(window->canvas(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window->canvas(), (from + to) / 2);
        QTest::mouseRelease(window->canvas(), Qt::LeftButton, {}, to);
    }
    // Gives null while no sheet is open, so a control must have been placed or the properties
    // command run before the helpers below are used.
    static PropertySheet* sheetOf(TMyMDIChild* window) { return window->findChild<PropertyLink*>()->sheet(); }
    // The widget of that control id on a page of the window's property sheet.
    template <typename Widget>
    static Widget* sheetField(TMyMDIChild* window, PropertySheet::Page page, int id)
    {
        // The page is brought to the front before its field is used, so that it can take focus and
        // keys. The search is limited to that page's widget and so cannot return a field with the
        // same number from another page. Number 110 is looked up as "ctl-110"; the result is null
        // if the page has no such widget of the asked type.
        PropertySheet* sheet = sheetOf(window);
        sheet->setActivePage(page);
        return sheet->findChild<QTabWidget*>()->widget(page)->findChild<Widget*>(QStringLiteral("ctl-%1").arg(id));
    }
    static void applySheet(TMyMDIChild* window)
    {
        QTest::mouseClick(sheetOf(window)->findChild<QPushButton*>("sheet-apply"), Qt::LeftButton);
    }
    // Replaces a field's text as the user would.
    static void retype(QLineEdit* field, const QString& text)
    {
        // Real key presses are sent because setText does not emit QLineEdit's textEdited signal,
        // which typing does. Delete removes the selected text even when the new text is empty, so
        // retype(field, "") leaves an empty field.
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    ScriptedUi ui;
    TempDir folder;
    PlinthFiles files;
    RecordingLauncher launcher;
    std::unique_ptr<TPlinthFrame> frame;
};

// A number is not given out again after its window closes: with #1 closed and #2 open, the next
// document is #3. The count also survives a change of language, where the fourth title becomes
// "Dialogue 4" with no number sign.
TEST_F(PlinthFrameTest, NewDocumentsAreNumberedThroughTheRun)
{
    TMyMDIChild* first = newDocument();
    ASSERT_NE(first, nullptr);
    // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it as set, whether or
    // not the document has changes.
    EXPECT_EQ(first->windowTitle(), "Dialog #1[*]");
    newDocument();
    first->close();
    TMyMDIChild* third = newDocument();
    EXPECT_EQ(third->windowTitle(), "Dialog #3[*]");
    EXPECT_EQ(third->document().dialog.libraryName, "Dialog #3.kzh");
    EXPECT_EQ(frame->statusText()->text(), "Dialog #3.kzh");
    frame->trigger(CommandId::French);
    EXPECT_EQ(newDocument()->windowTitle(), "Dialogue 4[*]");
}

TEST_F(PlinthFrameTest, MenusSwitchLanguageAtOnce)
{
    EXPECT_EQ(menuTitles(), (QStringList{"&File", "&Edit", "&Dialog", "&Size and Position", "&Help"}));
    ASSERT_NE(frame->action(CommandId::Duplicate), nullptr);
    EXPECT_EQ(frame->action(CommandId::Duplicate)->objectName(), "cmd-363");
    // The Edit menu offers the language that is not in use, so in English it holds the French
    // command but not the English one.
    const QList<QAction*> edit = frame->menuBar()->actions()[1]->menu()->actions();
    EXPECT_TRUE(edit.contains(frame->action(CommandId::French)));
    EXPECT_FALSE(edit.contains(frame->action(CommandId::English)));
    frame->trigger(CommandId::French);
    EXPECT_EQ(menuTitles(), (QStringList{"&Fichier", "&Edition", "&Contrôles", "&Position et Taille", "&Aide"}));
    EXPECT_EQ(frame->action(CommandId::Duplicate)->text(), "Dupliquer le contrôle");
    // The size-and-position menus list the same commands in their own orders.
    const auto ids = [this] {
        // Entries are compared by object name, which stays the same across languages while the
        // text changes. Separators are left out so that an index counts commands.
        std::vector<QString> names;
        for (QAction* entry : frame->menuBar()->actions()[3]->menu()->actions())
            if (!entry->isSeparator()) names.push_back(entry->objectName());
        return names;
    };
    // The fifth command is cmd-355 in the French menu and cmd-359 in the English one. The lambda
    // reads the menu anew at each call, so it sees the order after the switch.
    EXPECT_EQ(ids()[4], "cmd-355");
    frame->trigger(CommandId::English);
    EXPECT_EQ(ids()[4], "cmd-359");
    EXPECT_EQ(frame->action(CommandId::Duplicate)->text(), "Duplicate control");

    const QList<QAction*> help = frame->menuBar()->actions()[4]->menu()->actions();
    ASSERT_EQ(help.size(), 3);
    EXPECT_EQ(help[1]->objectName(), "cmd-701");
    EXPECT_EQ(help[1]->text(), "Help");
    EXPECT_EQ(help[2]->text(), "Help Index");
    frame->trigger(CommandId::French);
    EXPECT_EQ(frame->action(CommandId::HelpIndex)->text(), "Index de l'Aide");
}

TEST_F(PlinthFrameTest, HelpOpensTheHelpBookBesideTheProgram)
{
    // No book beside the program: said so.
    frame->action(CommandId::Help)->trigger();
    // ASSERT and not EXPECT, because the next lines index into the list of boxes.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "The help file \"" + toolkit::helpBookContents(folder.path()).string() + "\" cannot be found or shown.");
    EXPECT_EQ(ui.boxes[0].caption, "Help");

    std::filesystem::create_directories(folder.path() / "help");
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete on disk before Help is triggered again.
    std::ofstream(folder.path() / "help" / "contents.html") << "<html><body><h1>Movalt help</h1></body></html>";
    std::ofstream(folder.path() / "help" / "keywords.tsv") << "UdNew\tcontents.html\tmakes a dialog\n";
    frame->action(CommandId::Help)->trigger();
    toolkit::HelpWindow* help = nullptr;
    // The help window is a top-level window and not a child of the frame's layout, so it is found
    // by its type among all the application's windows.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* book = dynamic_cast<toolkit::HelpWindow*>(window)) help = book;
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->browser()->toPlainText().contains("Movalt help"));
    frame->action(CommandId::HelpIndex)->trigger();
    EXPECT_TRUE(help->searchField()->isVisible());
    // keywords.tsv has one line, hence one entry. The box count is still 1 from the first attempt,
    // which shows that neither later command complained.
    EXPECT_EQ(help->indexList()->count(), 1);
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(PlinthFrameTest, ToolButtonsAndMenuEntriesShowTheirCommandsPictures)
{
    // A 0 in a bar's list stands for no command and is skipped. The failing command's number is
    // printed, since one loop covers all three bars.
    for (const auto* bar : {&fileBar(), &toolsBar(), &arrangementBar()})
        for (int32_t command : *bar)
            if (command != 0) EXPECT_FALSE(frame->action(static_cast<CommandId>(command))->icon().isNull()) << command;
    ASSERT_NE(frame->GetBmpMenu(), nullptr);
    // The result is an index, so 0 is a valid find and a negative value means there is no picture.
    for (CommandId command : {CommandId::New, CommandId::ToolButton, CommandId::AlignLeft})
        EXPECT_GE(frame->GetBmpMenu()->FindImageItem(static_cast<int32_t>(command)), 0) << static_cast<int>(command);
}

TEST_F(PlinthFrameTest, CommandsFollowTheActiveDocument)
{
    // Without a document there is nothing to place a control on, so the tool is disabled while New
    // stays available.
    EXPECT_FALSE(frame->action(CommandId::ToolButton)->isEnabled());
    EXPECT_TRUE(frame->action(CommandId::New)->isEnabled());
    TMyMDIChild* window = newDocument();
    // Pending events are run before the actions are read, here and after each step below, so that
    // their states belong to the new situation and not to the one before.
    QApplication::processEvents();
    EXPECT_TRUE(frame->action(CommandId::Pointer)->isChecked());
    EXPECT_FALSE(frame->action(CommandId::Delete)->isEnabled());
    frame->action(CommandId::ToolButton)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(frame->action(CommandId::ToolButton)->isChecked());
    EXPECT_FALSE(frame->action(CommandId::Pointer)->isChecked());
    QTest::mouseClick(window->canvas(), Qt::LeftButton, {}, {40, 40});
    QApplication::processEvents();
    // Placing the button has two effects: the tool falls back to the pointer, and the new control
    // is selected, which is what enables Delete.
    EXPECT_TRUE(frame->action(CommandId::Pointer)->isChecked());
    EXPECT_TRUE(frame->action(CommandId::Delete)->isEnabled());
    EXPECT_FALSE(frame->action(CommandId::AlignLeft)->isEnabled()) << "aligning needs two";
    frame->action(CommandId::Delete)->trigger();
    EXPECT_EQ(window->document().count(), 0u);
}

TEST_F(PlinthFrameTest, TreeShowsTheControlsAndChoosesThem)
{
    TMyMDIChild* window = newDocument();
    place(window, CommandId::ToolButton, {40, 40});
    place(window, CommandId::ToolCheckBox, {40, 100});
    TInfoWindow* tree = frame->tree();
    ASSERT_EQ(tree->count(), 2);
    EXPECT_EQ(tree->rootText(), "Dialog #1.kzh");
    QTreeWidgetItem* root = tree->topLevelItem(0);
    // Ids start at 0 while default captions count from 1, so the first control reads id 0 and
    // "Button 1", the second id 1 and "CheckBox 2".
    EXPECT_EQ(root->child(0)->text(0), "Button [id:0] Button 1");
    EXPECT_EQ(root->child(1)->text(0), "CheckBox [id:1] CheckBox 2");

    // A click on an item selects its control.
    const QRect item = tree->visualItemRect(root->child(0));
    // visualItemRect gives coordinates of the tree's viewport, so the click goes to the viewport
    // and not to the tree widget itself.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, item.center());
    // The check box was placed last and was selected until now; the click replaces that selection
    // and does not add to it.
    EXPECT_EQ(selectedControls(window->document()), std::vector<TMyControl*>{window->document().controls()[0].get()});

    // The tree keeps its items while the document has as many controls under the same name.
    QTreeWidgetItem* kept = root->child(0);
    tree->refresh(window->document(), false);
    EXPECT_EQ(tree->topLevelItem(0)->child(0), kept);
    // The number of controls has not changed here, so this shows that a new library name alone is
    // enough to bring the tree up to date.
    window->document().dialog.libraryName = "OTHER.kzh";
    tree->refresh(window->document(), false);
    EXPECT_EQ(tree->rootText(), "OTHER.kzh");

    window->document().modified = false;
    ASSERT_TRUE(window->close());
    EXPECT_EQ(tree->topLevelItemCount(), 0) << "the tree empties with the last document window";
}

TEST_F(PlinthFrameTest, PropertySheetFollowsTheDesign)
{
    TMyMDIChild* window = newDocument();
    auto* link = window->findChild<PropertyLink*>();
    ASSERT_NE(link, nullptr);
    // A new document has no sheet until something calls for one, so the link exists here while its
    // sheet is null.
    EXPECT_EQ(link->sheet(), nullptr);
    // Placing opens the sheet on the new control; a click on the empty surface shows the dialog.
    place(window, CommandId::ToolEdit, {40, 40});
    ASSERT_NE(link->sheet(), nullptr);
    EXPECT_EQ(link->sheet()->object(), window->document().controls()[0].get());
    // (200,150) lies clear of the edit field placed at (40,40), so the click falls on the surface
    // and the sheet turns to the dialog.
    QTest::mouseClick(window->canvas(), Qt::LeftButton, {}, {200, 150});
    EXPECT_EQ(link->sheet()->object(), &window->document().dialog);
    // Closed by the user, it stays closed when the selection changes.
    link->sheet()->close();
    QApplication::processEvents();
    // (45,45) is inside the edit field, so this click does change the selection, and the sheet
    // still does not come back. An explicit properties command is what reopens it.
    QTest::mouseClick(window->canvas(), Qt::LeftButton, {}, {45, 45});
    EXPECT_EQ(link->sheet(), nullptr);
    frame->trigger(CommandId::ControlProperties);
    ASSERT_NE(link->sheet(), nullptr);
    EXPECT_EQ(link->sheet()->object(), window->document().controls()[0].get());
}

TEST_F(PlinthFrameTest, WindowsDialogShowsItsAccentsAndSavesUnchanged)
{
    const std::string windowsFile = std::string(MOVALT_SOURCE_DIR) + "/designer/tests/files/windows_1252.pnk";
    ASSERT_TRUE(frame->openFile(windowsFile, false));
    TMyMDIChild* window = frame->client()->activeDocument();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Propriétés[*]"));
    // Save as, for a dialog not changed since it was opened, writes it back byte for byte.
    ASSERT_TRUE(frame->action(CommandId::SaveAs)->isEnabled());
    // Save is disabled for an unchanged document while Save as is not, so an unmodified file can
    // be copied but not rewritten in place.
    EXPECT_FALSE(frame->action(CommandId::Save)->isEnabled());
    const std::string copy = (folder.path() / "copy.pnk").string();
    // Queued before the command, which takes this path as the user's choice of file.
    ui.fileChoiceAnswers.push_back(std::vector<std::string>{copy});
    frame->action(CommandId::SaveAs)->trigger();
    // The bytes are compared, so a change of code page, line ending or number format would show
    // even if the dialog still opened the same.
    EXPECT_EQ(readFile(copy), readFile(windowsFile));

    // The title shows its accents in the property sheet and keeps them when the page applies.
    frame->trigger(CommandId::ControlProperties);
    EXPECT_EQ(sheetField<QLineEdit>(window, PropertySheet::MainPage, 110)->text(), QStringLiteral("Propriétés"));
    // Another field is changed so that applying the page has work to do while the title is left
    // alone. The title then passes from the document to the field and back without being typed.
    retype(sheetField<QLineEdit>(window, PropertySheet::MainPage, 102), "120");
    applySheet(window);
    // In memory the caption is UTF-8, where each é takes the two bytes c3 a9.
    EXPECT_EQ(window->document().dialog.caption, "Propri\xc3\xa9t\xc3\xa9s");
    // No file choice is queued for this Save: the document's file has been the copy since Save as,
    // and that is where the result is read.
    frame->trigger(CommandId::Save);
    // The count before a text is that of its bytes in the file: 10 for this title with é as the
    // single byte e9. Counted in UTF-8 it would be 12.
    EXPECT_NE(readFile(copy).find("10\tPropri\xe9t\xe9s\r\n"), std::string::npos) << "still in the Windows code page";
    EXPECT_FALSE(window->document().modified);
}

TEST_F(PlinthFrameTest, AClearedTextStaysClearedWhenTheDialogIsOpenedAgain)
{
    TMyMDIChild* window = newDocument();
    place(window, CommandId::ToolEdit, {40, 40});
    retype(sheetField<QLineEdit>(window, PropertySheet::MainPage, 110), "");
    applySheet(window);
    const std::string path = (folder.path() / "cleared.pnk").string();
    // The document has never been saved, so Save has to ask for a name and takes this one.
    ui.fileChoiceAnswers.push_back(std::vector<std::string>{path});
    frame->trigger(CommandId::Save);
    ASSERT_TRUE(window->close());

    ASSERT_TRUE(frame->openFile(path, false));
    const DialogDocument& opened = frame->client()->activeDocument()->document();
    ASSERT_EQ(opened.count(), 1u);
    // The caption is an optional string, and an absent one does not compare equal to "". This
    // therefore tells a cleared text from one that was never stored.
    EXPECT_EQ(opened.controls()[0]->caption, "");
    std::string library, error;
    ASSERT_TRUE(generateLibrary(opened, LibraryOptions{}, library, error)) << error;
    // The vertical position between the two checked pieces is left out, because the generator adds
    // a text offset to it. The first piece pins the left edge at 40; the second pins the size and
    // the empty literal.
    EXPECT_NE(library.find("udAddEdit(DiIdd,40,"), std::string::npos) << library;
    EXPECT_NE(library.find(",50,14,'');"), std::string::npos) << library;
}

TEST_F(PlinthFrameTest, RadiosJoinTheGroupBoxTheyArePlacedInAndTheUserMayMoveThem)
{
    TMyMDIChild* window = newDocument();
    // The boxes span 10 to 130 and 150 to 280 across, so both radios at 30 fall inside the first
    // one and neither touches the second.
    placeByDrag(window, CommandId::ToolGroupBox, {10, 10}, {130, 90});
    placeByDrag(window, CommandId::ToolGroupBox, {150, 10}, {280, 90});
    place(window, CommandId::ToolRadio, {30, 40});
    place(window, CommandId::ToolRadio, {30, 65});
    const DialogDocument& document = window->document();
    // The cast is unchecked and holds for indices 2 and 3 only, since controls are kept in the
    // order of placing and 0 and 1 are the group boxes.
    const auto groupOf = [&](size_t i) { return static_cast<const TMyRadio&>(*document.controls()[i]).group; };
    EXPECT_EQ(groupOf(2), document.controls()[0].get());
    EXPECT_EQ(groupOf(3), document.controls()[0].get());

    // The second radio's attributes page offers no group and the two group boxes.
    auto* group = sheetField<QComboBox>(window, PropertySheet::AttributesPage, 129);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->count(), 3);
    EXPECT_EQ(group->itemText(0), "NIL");
    // Index 0 is "NIL" for no group, so the first group box is 1 and the second is 2. One press of
    // Down moves from the first box to the second.
    EXPECT_EQ(group->currentIndex(), 1);
    group->setFocus();
    QTest::keyClick(group, Qt::Key_Down);
    EXPECT_EQ(group->currentIndex(), 2);
    applySheet(window);
    // The change reaches the selected radio alone; the other keeps the group it joined when it was
    // placed.
    EXPECT_EQ(groupOf(3), document.controls()[1].get());
    EXPECT_EQ(groupOf(2), document.controls()[0].get());
}

TEST_F(PlinthFrameTest, FilesThatCannotBeReadAreReportedAndNothingIsLoaded)
{
    const auto broken = folder.path() / "broken.pnk";
    std::ofstream(broken) << "-123456789\n1\n1\n3\n14\n";
    EXPECT_FALSE(frame->openFile(broken.string(), true));
    ASSERT_EQ(ui.boxes.size(), 1u);
    // rfind with start 0 can match at the beginning only, so the message must start with this text
    // while the reason after the line break is left open.
    EXPECT_EQ(ui.boxes[0].text.rfind("Error reading <" + broken.string() + ">\n", 0), 0u) << ui.boxes[0].text;
    EXPECT_EQ(ui.boxes[0].caption, "Error");
    // The failed opening still leaves one document window, with no controls in it. The list of
    // recent files stays empty although openFile was called with the same flag as in the next
    // test, where the files are remembered.
    ASSERT_EQ(frame->client()->documents().size(), 1u);
    EXPECT_EQ(frame->client()->documents()[0]->document().count(), 0u);
    EXPECT_TRUE(frame->recentFiles().entries().empty());
}

TEST_F(PlinthFrameTest, OpenedFilesAreRememberedAtOnceInTheirOwnFile)
{
    std::vector<std::string> saved;
    for (const char* name : {"first.pnk", "second.pnk"}) {
        DialogDocument document = testing::smallDocument();
        std::string error;
        saved.push_back((folder.path() / name).string());
        ASSERT_TRUE(saveDialogFile(document, saved.back(), error)) << error;
        ASSERT_TRUE(frame->openFile(saved.back(), true));
    }
    // Read from disk while the frame is still open, which shows that the list is not held back
    // until closing. The file opened last comes first: second.pnk is File1 and first.pnk is File2.
    const platform::IniFile written(files.recentFiles);
    EXPECT_EQ(written.getString("Recent File List", "File1"), saved[1]);
    EXPECT_EQ(written.getString("Recent File List", "File2"), saved[0]);

    // The next designer offers them before Quit, and a choice opens the file.
    for (TMyMDIChild* window : frame->client()->documents()) window->document().modified = false;
    frame->client()->closeAllSubWindows();
    // The new frame is built before the assignment destroys the old one, so it can know the two
    // files only from what was already written. It runs with default settings, so the test finds
    // entries by position and action and not by English titles.
    frame = std::make_unique<TPlinthFrame>(PlinthSettings{}, files, launcher, folder.path());
    QMenu* file = frame->menuBar()->actions()[0]->menu();
    const QList<QAction*> entries = file->actions();
    const qsizetype quit = entries.indexOf(frame->action(CommandId::Quit));
    // Both entries and a separator must come before Quit. This also stops the test if Quit is
    // missing, as indexOf would then give -1 and the offsets below would be negative.
    ASSERT_GE(quit, 3);
    EXPECT_EQ(entries[quit - 3]->text(), "&1 " + QString::fromStdString(saved[1]));
    EXPECT_TRUE(entries[quit - 1]->isSeparator());
    // The entry at quit - 2 is the second and older one, first.pnk. Choosing it moves it to the
    // front of the list.
    entries[quit - 2]->trigger();
    ASSERT_EQ(frame->client()->documents().size(), 1u);
    EXPECT_EQ(frame->client()->documents()[0]->document().path, saved[0]);
    EXPECT_EQ(frame->recentFiles().entries().front(), saved[0]);
}

TEST_F(PlinthFrameTest, ClosingKeepsTheSettings)
{
    TMyMDIChild* window = newDocument();
    window->move(60, 70);
    window->document().modified = false;
    ASSERT_TRUE(frame->close());
    const platform::IniFile ini(files.settings);
    EXPECT_EQ(ini.getInt("VZ", "DialX", 0), 60);
    EXPECT_EQ(ini.getInt("VZ", "DialY", 0), 70);
    // The window was moved but not resized, so the width is still the default 300, while the
    // position is the one the window was moved to.
    EXPECT_EQ(ini.getInt("VZ", "DialW", 0), 300);
    EXPECT_EQ(ini.getInt("VZ", "Lang", 0), 1);
    EXPECT_EQ(ini.getInt("VZ", "Animate", 0), 100);
}

TEST_F(PlinthFrameTest, ClosingWaitsForTheDocumentsToAgree)
{
    TMyMDIChild* window = newDocument();
    place(window, CommandId::ToolButton, {40, 40});
    // Cancel answers the question about the changed document, and that one refusal must stop the
    // whole closing: the document stays open and no settings are written.
    ui.boxAnswers.push_back(platform::mb::IdCancel);
    EXPECT_FALSE(frame->close());
    EXPECT_FALSE(std::filesystem::exists(files.settings));
    EXPECT_EQ(frame->client()->documents().size(), 1u);
}

}  // namespace
}  // namespace movalt::designer
