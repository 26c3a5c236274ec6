/*
 * Drives the data base window as a user would, with mouse clicks, keys and buttons, over a small
 * tree of trials written to a temporary folder. The fixture writes the tree and opens the window,
 * waiting until the first build is over, so that each test starts from a complete tree. Results
 * are read from the tree model, the information line, the title and the browser behind the window,
 * while ScriptedUi records message boxes and commands and supplies the answers. A modal dialog is
 * answered by a handler registered with whenShown before the action that opens it.
 */
#include "toolkit/data_base_window.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/message_box.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/data_base_tree_model.h"
#include "toolkit/file_lang.h"
#include "toolkit/find_file_dialog.h"
#include "toolkit/sel_file_dialog.h"
#include "toolkit/testing/modal_dialog.h"
#include "toolkit/testing/qt_application.h"
#include "toolkit/tests/data_base_fixture.h"

using movalt::platform::testing::ScriptedUi;
using movalt::platform::testing::TempDir;
using movalt::toolkit::DataBaseTreeModel;
using movalt::toolkit::ImageFound;
using movalt::toolkit::testing::writeTrial;
using movalt::toolkit::testing::writeTrialTree;
namespace mb = movalt::platform::mb;

using movalt::toolkit::testing::whenShown;

namespace {

// Holds what the window needs around it: the scripted interface, the trial folder and the position
// array, to which the window keeps a pointer. Tests keep the window in a local variable, so it
// goes before these members do.
class DataBaseWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is made.
        movalt::toolkit::testing::qtApplication();
        set_file_lang(1);
        writeTrialTree(dir_.path());
    }
    // Runs even after a failed assertion, so language 1 does not leak into the next test.
    void TearDown() override { set_file_lang(0); }

    // Shows a window on the trial folder and returns only when it is exposed and its build is
    // over. Tests can then click by screen position and read the tree without waiting themselves.
    std::unique_ptr<TMyDataBaseWindow> open(bool management, const std::string& mask = {})
    {
        auto window = std::make_unique<TMyDataBaseWindow>(nullptr, position_, mask.c_str(),
                                                          dir_.path().string().c_str(), management, true);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->browser().building(); }));
        return window;
    }
    QModelIndex rootIndex(const TMyDataBaseWindow& window) const { return window.tree()->model()->index(0, 0); }
    // Finds the first item at any depth whose whole label equals the text, or gives an invalid
    // index. Outside management mode a file's label also carries its date, as in "a.c3d -
    // {03/05/2024} [", so a bare file name matches only in management mode; a folder such as "sub"
    // matches in both.
    QModelIndex item(const TMyDataBaseWindow& window, const QString& label) const
    {
        const QModelIndexList found = window.tree()->model()->match(rootIndex(window), Qt::DisplayRole, label, 1,
                                                                    Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? QModelIndex() : found.front();
    }
    QStringList labelsUnder(const TMyDataBaseWindow& window, const QModelIndex& parent) const
    {
        QStringList labels;
        const QAbstractItemModel* model = window.tree()->model();
        for (int row = 0; row < model->rowCount(parent); ++row) labels << model->index(row, 0, parent).data().toString();
        return labels;
    }
    // Scrolls first, because the rectangle of an item out of view lies outside the viewport and
    // the click would miss it. The event goes to the viewport, which is where an item view takes
    // its mouse input.
    void click(TMyDataBaseWindow& window, const QModelIndex& index)
    {
        window.tree()->scrollTo(index);
        QTest::mouseClick(window.tree()->viewport(), Qt::LeftButton, {}, window.tree()->visualRect(index).center());
    }

    ScriptedUi ui_;
    TempDir dir_;
    // Left, top, width and height; the window is given this array and writes its changes back into
    // it.
    int position_[4] = {40, 50, 420, 460};
};

}  // namespace

TEST_F(DataBaseWindowTest, BuildsOnSetUpAndDescribesTheClickedItem)
{
    auto window = open(false);
    EXPECT_TRUE(window->isShown());
    EXPECT_EQ(window->windowTitle().toStdString(), window->browser().caption());
    // The four are a.c3d, B.C3D, ro.c3d and sub/c.c3d; the text trial and the hidden file are not
    // counted.
    EXPECT_TRUE(window->windowTitle().startsWith("Data File List - 4  Files ("));
    EXPECT_TRUE(window->tree()->isExpanded(rootIndex(*window))) << "the first item opens";
    const QStringList labels = labelsUnder(*window, rootIndex(*window));
    // Three files and then the folder, which comes last; the fourth counted file is inside it.
    ASSERT_EQ(labels.size(), 4);
    EXPECT_TRUE(labels[0].startsWith("a.c3d - {03/05/2024} ["));
    EXPECT_EQ(labels[3], "sub");
    EXPECT_FALSE(window->button(TMyDataBaseWindow::CmOpen)->isEnabled());
    EXPECT_EQ(window->button(TMyDataBaseWindow::CmBuild)->text(), "Build");

    click(*window, window->tree()->model()->index(0, 0, rootIndex(*window)));
    EXPECT_EQ(window->infoLine()->text(), "10 frames , 3 markers, 100 Hz");
    EXPECT_TRUE(window->button(TMyDataBaseWindow::CmOpen)->isEnabled());
    EXPECT_FALSE(window->button(TMyDataBaseWindow::CmDelete)->isEnabled()) << "not in management mode";

    const QModelIndex sub = item(*window, "sub");
    click(*window, sub);
    EXPECT_EQ(window->infoLine()->text(), "1 files (*.c3d) , 0.0 Mb");
    EXPECT_TRUE(window->button(TMyDataBaseWindow::CmFolder)->isEnabled());
    EXPECT_FALSE(window->button(TMyDataBaseWindow::CmOpen)->isEnabled());

    window->CmFrench();
    EXPECT_EQ(window->button(TMyDataBaseWindow::CmBuild)->text(), "Constuire");
    // The change of language builds the tree again, so the labels are read only when that build is
    // over, through a root index fetched anew.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->browser().building(); }));
    EXPECT_TRUE(window->windowTitle().startsWith("Liste des fichiers de données - 4  Fichiers ("));
    EXPECT_TRUE(labelsUnder(*window, rootIndex(*window))[0].contains("} [")) << "labels rebuilt in French";
}

TEST_F(DataBaseWindowTest, AsksTheMainWindowToOpenOrStartAFile)
{
    auto window = open(false);
    const QModelIndex sub = item(*window, "sub");
    click(*window, sub);
    QTest::keyClick(window->tree(), Qt::Key_Return);
    EXPECT_TRUE(ui_.commands.empty()) << "a folder is not opened";

    // Row 0 is a.c3d. It is reached by position because its label has a date and more after the
    // name.
    const QModelIndex file = window->tree()->model()->index(0, 0, rootIndex(*window));
    click(*window, file);
    QTest::mouseDClick(window->tree()->viewport(), Qt::LeftButton, {}, window->tree()->visualRect(file).center());
    QTest::keyClick(window->tree(), Qt::Key_Return);
    window->button(TMyDataBaseWindow::CmOpen)->click();
    QTest::keyClick(window->tree(), Qt::Key_F12);
    window->button(TMyDataBaseWindow::CmNew)->click();
    // Double click, Return and the Open button give the three 1002; F12 and the New button give
    // the two 1005.
    EXPECT_EQ(ui_.commands, (std::vector<int>{1002, 1002, 1002, 1005, 1005}));
    EXPECT_EQ(window->browser().selectedFile(), (dir_.path() / "a.c3d").string());

    // Double-clicking a folder offers its files instead, and does not fold it.
    window->tree()->expand(sub);
    click(*window, sub);
    // The handler is registered before the double click, since the dialog opens while that event
    // is being handled.
    whenShown<TSelFileDlg>([](TSelFileDlg* dialog) { dialog->reject(); });
    QTest::mouseDClick(window->tree()->viewport(), Qt::LeftButton, {}, window->tree()->visualRect(sub).center());
    // The folder was expanded above, so a double click that toggled it would show here as folded.
    EXPECT_TRUE(window->tree()->isExpanded(sub));
    EXPECT_TRUE(window->browser().fileList().entries().empty()) << "a cancelled choice keeps no file";
}

TEST_F(DataBaseWindowTest, BuildYieldsToEventsAndCanBeCancelled)
{
    // Enough trials that reading each one's counts for the filter takes many slices.
    const std::string bytes = movalt::platform::testing::readFile(dir_.path() / "a.c3d");
    // 40 folders of 50 copies make 2000 trials of 3 markers; with the four of the fixture the tree
    // holds 2004.
    for (int folder = 0; folder < 40; ++folder)
        for (int file = 0; file < 50; ++file)
            dir_.write("many/f" + std::to_string(folder) + "/t" + std::to_string(file) + ".c3d", bytes);
    auto window = open(false);
    // Watches every change of the model and aborts the test on an inconsistent one, such as rows
    // added without notice.
    const QAbstractItemModelTester tester(window->tree()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    window->browser().filter().markersOn = true;
    window->browser().filter().markers = 10;
    window->browser().applyFilter();
    // The state is checked right after the key, before the event loop runs again, so the build
    // cannot have finished by then.
    QTest::keyClick(window->tree(), Qt::Key_F5);
    ASSERT_TRUE(window->browser().building());

    int timersDuringBuild = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Only ticks that fall inside a build count. Three of them show that the build returns to
        // the event loop between slices.
        if (window->browser().building()) ++timersDuringBuild;
    });
    ticker.start(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return timersDuringBuild >= 3; }, 5000)) << "events are handled during a build";
    ASSERT_TRUE(window->browser().building());
    QTest::keyClick(window->tree(), Qt::Key_F5);
    EXPECT_TRUE(window->browser().building()) << "a second build waits for the first";
    QTest::keyClick(window->tree(), Qt::Key_Escape);
    // No waiting here: the Escape key has to end the build before its handler returns.
    EXPECT_FALSE(window->browser().building());
    ticker.stop();
    ASSERT_NE(window->browser().tree(), nullptr) << "the tree shows what was found";
    // Counts files at all depths. A lambda cannot name itself, so it receives itself as an
    // argument in order to recurse.
    const auto counted = [](auto&& self, const movalt::toolkit::DataBaseNode& node) -> int {
        int files = 0;
        for (const auto& child : node.children) files += child->folder ? self(self, *child) : 1;
        return files;
    };
    // Fewer than the full 2004 shows that Escape cut the build short; the rebuild below then has
    // to reach the whole number.
    EXPECT_LT(counted(counted, *window->browser().tree()), 2004) << "the build stopped early";

    window->command(TMyDataBaseWindow::CmBuild);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->browser().building(); }, 20000));
    EXPECT_EQ(counted(counted, *window->browser().tree()), 2004);
    EXPECT_TRUE(window->windowTitle().endsWith(" -[2003]")) << "every file but the one of 12 markers";
}

TEST_F(DataBaseWindowTest, EditedLabelRenamesTheFileInManagementMode)
{
    auto window = open(true);
    const QAbstractItemModelTester tester(window->tree()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QModelIndex a = item(*window, "a.c3d");
    ASSERT_TRUE(a.isValid());
    click(*window, a);
    // The 29 characters of the counts and the line break make 30. Management mode adds more after
    // them, which is not compared here.
    EXPECT_EQ(window->infoLine()->text().toStdString().substr(0, 30), "10 frames , 3 markers, 100 Hz\n");
    EXPECT_TRUE(window->button(TMyDataBaseWindow::CmDelete)->isEnabled());

    // Renames an item the way a user does: F2, type over the old text, Return. A failed assertion
    // in here leaves only the lambda, so the checks after each call still run.
    const auto editTo = [&](const QModelIndex& index, const QString& text) {
        window->tree()->setCurrentIndex(index);
        QTest::keyClick(window->tree(), Qt::Key_F2);
        auto* editor = window->tree()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits after the key, then the editor goes.
        QPointer<QLineEdit> closing(editor);
        // The pointer turns null when the editor is deleted. Without this wait the next call could
        // find the old field instead of its own.
        EXPECT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }));
    };
    // A name that leads out of the folder is refused with one error box and no question. The file
    // stays in place, nothing appears in the parent folder and the label returns to the old name.
    editTo(a, "../escaped.c3d");
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "Error renaming " + dir_.path().string() + "/../escaped.c3d");
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "a.c3d"));
    EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "escaped.c3d"));
    EXPECT_EQ(a.data().toString(), "a.c3d");

    // The answer is queued first, because the question comes up while the edit is being committed.
    ui_.boxAnswers = {mb::IdYes};
    editTo(a, "walk.c3d");
    EXPECT_EQ(ui_.boxes.back().text, "Rename " + (dir_.path() / "a.c3d").string() + " to " +
                                         (dir_.path() / "walk.c3d").string());
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "walk.c3d"));
    // The same index is read again: a rename changes the label in place and does not move or
    // rebuild the item.
    EXPECT_EQ(a.data().toString(), "walk.c3d");

    // Delete key: asked, then the item goes.
    ui_.boxAnswers = {mb::IdYes};
    click(*window, a);
    QTest::keyClick(window->tree(), Qt::Key_Delete);
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "walk.c3d"));
    EXPECT_FALSE(item(*window, "walk.c3d").isValid());
    EXPECT_EQ(labelsUnder(*window, rootIndex(*window)), (QStringList{"B.C3D", "ro.c3d", "sub"}));
}

TEST_F(DataBaseWindowTest, LabelsAreNotEditedOutsideManagementMode)
{
    auto window = open(false);
    const QModelIndex a = window->tree()->model()->index(0, 0, rootIndex(*window));
    // The item is made current without a click, so F2 and Delete have a target and their lack of
    // effect comes from the mode.
    window->tree()->setCurrentIndex(a);
    QTest::keyClick(window->tree(), Qt::Key_F2);
    EXPECT_EQ(window->tree()->viewport()->findChild<QLineEdit*>(), nullptr);
    QTest::keyClick(window->tree(), Qt::Key_Delete);
    // Delete would first ask in a box, so an empty list shows that it was not even started.
    EXPECT_TRUE(ui_.boxes.empty());
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "a.c3d"));
}

TEST_F(DataBaseWindowTest, FilterDialogMarksMatchingFiles)
{
    auto window = open(true);
    whenShown<TFindFileDlg>([](TFindFileDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Files");
        // The controls are found by object name, "ctl-" and the control's number: 7004 is the
        // marker check box, 7008 its comparison and 4007 its value.
        auto* markers = dialog->findChild<QCheckBox*>("ctl-7004");
        auto* op = dialog->findChild<QComboBox*>("ctl-7008");
        auto* value = dialog->findChild<QLineEdit*>("ctl-4007");
        ASSERT_TRUE(markers && op && value);
        EXPECT_FALSE(op->isEnabled()) << "a row is enabled by its check box";
        EXPECT_EQ(value->text(), "0");
        markers->click();
        EXPECT_TRUE(op->isEnabled() && value->isEnabled());
        EXPECT_EQ(op->count(), 4);
        EXPECT_EQ(op->itemText(0), " < ");
        // Less than 10 markers: a.c3d with 3, ro.c3d with 2 and sub/c.c3d with 5 match, B.C3D with
        // 12 does not. Hence the 3 in the title and in the information line.
        op->setCurrentIndex(0);
        value->setText("10");
        dialog->findChild<QPushButton*>("ctl-1")->click();
    });
    window->button(TMyDataBaseWindow::CmInspect)->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->browser().building(); }));
    EXPECT_EQ(DataBaseTreeModel::imageOf(item(*window, "a.c3d")), ImageFound);
    EXPECT_NE(DataBaseTreeModel::imageOf(item(*window, "B.C3D")), ImageFound);
    EXPECT_TRUE(window->windowTitle().endsWith(" -[3]"));
    EXPECT_EQ(window->infoLine()->text(), "3 files found");

    set_file_lang(0);
    // The second dialog takes its texts from the new language and its values from the filter
    // accepted before, so the 10 and the checked box are still there.
    whenShown<TFindFileDlg>([](TFindFileDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Sélection des fichiers");
        EXPECT_EQ(dialog->findChild<QCheckBox*>("ctl-7005")->text(), "Images");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("ctl-4007")->text(), "10");
        EXPECT_TRUE(dialog->findChild<QCheckBox*>("ctl-7004")->isChecked());
        EXPECT_EQ(dialog->findChild<QPushButton*>("ctl-2")->text(), "Annuler");
        dialog->findChild<QPushButton*>("ctl-2")->click();
    });
    window->command(TMyDataBaseWindow::CmInspect);
    EXPECT_FALSE(window->browser().building()) << "a cancelled filter builds nothing";
}

TEST_F(DataBaseWindowTest, FolderChoiceHandsOutTheChosenFiles)
{
    // Both are written before the window opens, so its first build already finds them beside
    // c.c3d.
    writeTrial(dir_.path() / "sub" / "d.c3d", 1, 1);
    writeTrial(dir_.path() / "sub" / "e.c3d", 1, 1);
    auto window = open(false);
    click(*window, item(*window, "sub"));
    whenShown<TSelFileDlg>([](TSelFileDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Selected Files");
        auto* list = dialog->findChild<QListWidget*>("ctl-1004");
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->selectedItems().size(), 3) << "every file chosen at first";
        // The rows are c.c3d, d.c3d and e.c3d; dropping row 1 leaves the first and the last to be
        // handed out.
        list->item(1)->setSelected(false);
        dialog->findChild<QPushButton*>("ctl-1")->click();
    });
    window->button(TMyDataBaseWindow::CmFolder)->click();
    auto& files = window->browser().fileList();
    const std::string folder = (dir_.path() / "sub").string() + "/";
    EXPECT_EQ(files.GetNextFile(), folder + "c.c3d");
    EXPECT_EQ(files.GetNextFile(), folder + "e.c3d");
    // The list is used up as it is read: after the last chosen file it gives no value.
    EXPECT_EQ(files.GetNextFile(), std::nullopt);
}

TEST_F(DataBaseWindowTest, ClosingHidesAndPositionFollowsTheWindow)
{
    auto window = open(false);
    window->resize(500, 380);
    EXPECT_EQ(position_[2], 500);
    EXPECT_EQ(position_[3], 380);
    // Closing is refused, since the window is to be hidden and kept; its owner alone destroys it.
    EXPECT_FALSE(window->CanClose());
    window->show();
    // Accepts either answer from close(); the two checks after it require the window to be hidden.
    EXPECT_TRUE(window->close() == false || window->isHidden());
    EXPECT_TRUE(window->isHidden());
    EXPECT_FALSE(window->isShown());
    // Qt holds back the resize event of a hidden widget, so this size reaches the array only
    // through the destructor.
    window->resize(510, 390);
    window.reset();
    EXPECT_EQ(position_[2], 510) << "written back when the window goes";
}
