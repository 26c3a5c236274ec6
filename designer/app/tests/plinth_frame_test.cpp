#include "designer/app/command_texts.h"
#include "designer/app/info_window.h"
#include "designer/app/my_mdi_client.h"
#include "designer/app/plinth_frame.h"
#include "designer/app/property_link.h"
#include "designer/core/pnk_file.h"
#include "designer/tests/sample_documents.h"
#include "designer/window/design_edits.h"
#include "designer/window/my_mdi_child.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/bmp_menu.h"
#include "toolkit/testing/qt_application.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace movalt::designer {
namespace {

using platform::testing::ScriptedUi;
using platform::testing::TempDir;

class RecordingLauncher : public ProgramLauncher {
public:
    int start(const std::filesystem::path& program, const std::string& argument) override
    {
        calls.emplace_back(program, argument);
        return 0;
    }
    std::vector<std::pair<std::filesystem::path, std::string>> calls;
};

class PlinthFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { toolkit::testing::qtApplication(); }

    void SetUp() override
    {
        // The dialog properties of a new document are answered with Cancel.
        ui.onCommand = {};
        files = {folder.path() / "pavok.ini", folder.path() / "vzpavok.ini"};
        PlinthSettings settings;
        settings.language = Language::English;
        frame = std::make_unique<TPlinthFrame>(settings, files, launcher, folder.path());
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    void TearDown() override
    {
        for (TMyMDIChild* window : frame->client()->documents()) window->document().modified = false;
    }

    // A new document without its dialog-properties dialog in the way.
    TMyMDIChild* newDocument()
    {
        cancelModalDialogs();
        frame->trigger(CommandId::New);
        return frame->client()->activeDocument();
    }
    static void cancelModalDialogs()
    {
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) static_cast<QDialog*>(modal)->reject();
        });
    }
    QStringList menuTitles() const
    {
        QStringList titles;
        for (QAction* menu : frame->menuBar()->actions()) titles << menu->text();
        return titles;
    }
    void place(TMyMDIChild* window, CommandId tool, QPoint at)
    {
        frame->trigger(tool);
        QTest::mouseClick(window->canvas(), Qt::LeftButton, {}, at);
    }

    ScriptedUi ui;
    TempDir folder;
    PlinthFiles files;
    RecordingLauncher launcher;
    std::unique_ptr<TPlinthFrame> frame;
};

TEST_F(PlinthFrameTest, NewDocumentsAreNumberedThroughTheRun)
{
    TMyMDIChild* first = newDocument();
    ASSERT_NE(first, nullptr);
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
    const QList<QAction*> edit = frame->menuBar()->actions()[1]->menu()->actions();
    EXPECT_TRUE(edit.contains(frame->action(CommandId::French)));
    EXPECT_FALSE(edit.contains(frame->action(CommandId::English)));
    frame->trigger(CommandId::French);
    EXPECT_EQ(menuTitles(), (QStringList{"&Fichier", "&Edition", "&Contrôles", "&Position et Taille", "&Aide"}));
    EXPECT_EQ(frame->action(CommandId::Duplicate)->text(), "Dupliquer le contrôle");
    // The size-and-position menus list the same commands in their own orders.
    const auto ids = [this] {
        std::vector<QString> names;
        for (QAction* entry : frame->menuBar()->actions()[3]->menu()->actions())
            if (!entry->isSeparator()) names.push_back(entry->objectName());
        return names;
    };
    EXPECT_EQ(ids()[4], "cmd-355");
    frame->trigger(CommandId::English);
    EXPECT_EQ(ids()[4], "cmd-359");
    EXPECT_EQ(frame->action(CommandId::Duplicate)->text(), "Duplicate control");
}

TEST_F(PlinthFrameTest, ToolButtonsAndMenuEntriesShowTheirCommandsPictures)
{
    for (const auto* bar : {&fileBar(), &toolsBar(), &arrangementBar()})
        for (int32_t command : *bar)
            if (command != 0) EXPECT_FALSE(frame->action(static_cast<CommandId>(command))->icon().isNull()) << command;
    ASSERT_NE(frame->GetBmpMenu(), nullptr);
    for (CommandId command : {CommandId::New, CommandId::ToolButton, CommandId::AlignLeft})
        EXPECT_GE(frame->GetBmpMenu()->FindImageItem(static_cast<int32_t>(command)), 0) << static_cast<int>(command);
}

TEST_F(PlinthFrameTest, CommandsFollowTheActiveDocument)
{
    EXPECT_FALSE(frame->action(CommandId::ToolButton)->isEnabled());
    EXPECT_TRUE(frame->action(CommandId::New)->isEnabled());
    TMyMDIChild* window = newDocument();
    QApplication::processEvents();
    EXPECT_TRUE(frame->action(CommandId::Pointer)->isChecked());
    EXPECT_FALSE(frame->action(CommandId::Delete)->isEnabled());
    frame->action(CommandId::ToolButton)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(frame->action(CommandId::ToolButton)->isChecked());
    EXPECT_FALSE(frame->action(CommandId::Pointer)->isChecked());
    QTest::mouseClick(window->canvas(), Qt::LeftButton, {}, {40, 40});
    QApplication::processEvents();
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
    EXPECT_EQ(root->child(0)->text(0), "Button [id:0] Button 1");
    EXPECT_EQ(root->child(1)->text(0), "CheckBox [id:1] CheckBox 2");

    // A click on an item selects its control.
    const QRect item = tree->visualItemRect(root->child(0));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(selectedControls(window->document()), std::vector<TMyControl*>{window->document().controls()[0].get()});

    // The tree keeps its items while the document has as many controls under the same name.
    QTreeWidgetItem* kept = root->child(0);
    tree->refresh(window->document(), false);
    EXPECT_EQ(tree->topLevelItem(0)->child(0), kept);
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
    EXPECT_EQ(link->sheet(), nullptr);
    // Placing opens the sheet on the new control; a click on the empty surface shows the dialog.
    place(window, CommandId::ToolEdit, {40, 40});
    ASSERT_NE(link->sheet(), nullptr);
    EXPECT_EQ(link->sheet()->object(), window->document().controls()[0].get());
    QTest::mouseClick(window->canvas(), Qt::LeftButton, {}, {200, 150});
    EXPECT_EQ(link->sheet()->object(), &window->document().dialog);
    // Closed by the user, it stays closed when the selection changes.
    link->sheet()->close();
    QApplication::processEvents();
    QTest::mouseClick(window->canvas(), Qt::LeftButton, {}, {45, 45});
    EXPECT_EQ(link->sheet(), nullptr);
    frame->trigger(CommandId::ControlProperties);
    ASSERT_NE(link->sheet(), nullptr);
    EXPECT_EQ(link->sheet()->object(), window->document().controls()[0].get());
}

TEST_F(PlinthFrameTest, FilesThatCannotBeReadAreReportedAndNothingIsLoaded)
{
    const auto broken = folder.path() / "broken.pnk";
    std::ofstream(broken) << "-123456789\n1\n1\n3\n14\n";
    EXPECT_FALSE(frame->openFile(broken.string(), true));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text.rfind("Error reading <" + broken.string() + ">\n", 0), 0u) << ui.boxes[0].text;
    EXPECT_EQ(ui.boxes[0].caption, "Error");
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
    const platform::IniFile written(files.recentFiles);
    EXPECT_EQ(written.getString("Recent File List", "File1"), saved[1]);
    EXPECT_EQ(written.getString("Recent File List", "File2"), saved[0]);

    // The next designer offers them before Quit, and a choice opens the file.
    for (TMyMDIChild* window : frame->client()->documents()) window->document().modified = false;
    frame->client()->closeAllSubWindows();
    frame = std::make_unique<TPlinthFrame>(PlinthSettings{}, files, launcher, folder.path());
    QMenu* file = frame->menuBar()->actions()[0]->menu();
    const QList<QAction*> entries = file->actions();
    const qsizetype quit = entries.indexOf(frame->action(CommandId::Quit));
    ASSERT_GE(quit, 3);
    EXPECT_EQ(entries[quit - 3]->text(), "&1 " + QString::fromStdString(saved[1]));
    EXPECT_TRUE(entries[quit - 1]->isSeparator());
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
    EXPECT_EQ(ini.getInt("VZ", "DialW", 0), 300);
    EXPECT_EQ(ini.getInt("VZ", "Lang", 0), 1);
    EXPECT_EQ(ini.getInt("VZ", "Animate", 0), 100);
}

TEST_F(PlinthFrameTest, ClosingWaitsForTheDocumentsToAgree)
{
    TMyMDIChild* window = newDocument();
    place(window, CommandId::ToolButton, {40, 40});
    ui.boxAnswers.push_back(platform::mb::IdCancel);
    EXPECT_FALSE(frame->close());
    EXPECT_FALSE(std::filesystem::exists(files.settings));
    EXPECT_EQ(frame->client()->documents().size(), 1u);
}

}  // namespace
}  // namespace movalt::designer
