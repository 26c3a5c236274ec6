// The information tree's errors and functions, and what a double click on them asks for.
#include "ide/views/info_tree.h"

#include <cstring>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include "engine/debugger/mark_list.h"
#include "engine/messages.h"
#include "ide/views/view_icons.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

// Shows a fresh tree for each test. The tree is a member, built before the constructor body runs,
// and a widget needs the application object, so SetUpTestSuite() makes that beforehand. The tester
// is declared after the tree because it watches the tree's model, and so it is destroyed first.
class InfoTreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { toolkit::testing::qtApplication(); }
    InfoTreeTest()
    {
        _set_lang(1);
        tree.resize(300, 300);
        tree.show();
    }
    // Builds a report whose other fields are zero; all reports name the same file.
    static TErrorReport error(int line, const char* message, uint8_t flag = 0)
    {
        TErrorReport report{};
        report.line = line;
        std::strcpy(report.message, message);
        std::strcpy(report.file, "/s/a.kzs");
        report.flag = flag;
        return report;
    }
    InfoTree tree;
    QAbstractItemModelTester tester{&tree.treeModel(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(InfoTreeTest, ErrorsWithALineAreListedWithTheirIndex)
{
    const TErrorReport errors[] = {error(3, "syntax error"), error(0, "no line"), error(7, "unused", 1)};
    tree.showErrors(errors, 3);
    EXPECT_EQ(tree.mode(), InfoTree::Mode::Errors);
    ASSERT_EQ(tree.treeModel().rowCount(), 2);
    EXPECT_EQ(tree.treeModel().item(0)->text(), "syntax error - line 3");
    EXPECT_EQ(tree.treeModel().item(1)->data(InfoTree::DatumRole).toInt(), 2) << "the datum is the table index";

    QSignalSpy activated(&tree, &InfoTree::errorActivated);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    // An item view takes a double click as the second click of a pair.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(tree.treeModel().index(1, 0)).center());
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(tree.treeModel().index(1, 0)).center());
    ASSERT_EQ(activated.count(), 1);
    // The signal hands over that table index, not the row.
    EXPECT_EQ(activated[0][0].toInt(), 2);
    tree.selectError(0);
    EXPECT_EQ(tree.selectedIndex(), 0);
}

TEST_F(InfoTreeTest, FunctionsAreGroupedByFileWithTheLastFileOpen)
{
    _InitFuncList();
    // The first two paths differ only in case, so they share one file item, which keeps the
    // spelling met first.
    _GetFuncList()->AddItem("Helper", "/s/lib.kzh", 3);
    _GetFuncList()->AddItem("Other", "/S/LIB.KZH", 9);
    _GetFuncList()->AddItem("Main", "/s/main.kzs", 12);
    tree.showFunctions();
    ASSERT_EQ(tree.treeModel().rowCount(), 2) << "file names compare without regard to case";
    QStandardItem* library = tree.treeModel().item(0);
    QStandardItem* main = tree.treeModel().item(1);
    EXPECT_EQ(library->text(), "lib.kzh");
    EXPECT_EQ(library->data(InfoTree::DatumRole).toInt(), -1);
    ASSERT_EQ(library->rowCount(), 2);
    // Function lines are shown as stored, without the added one of the breakpoint rows.
    EXPECT_EQ(library->child(1)->text(), "Other - [9]");
    // Only the group of the last file starts open, so Main can be clicked at once.
    EXPECT_FALSE(tree.isExpanded(library->index()));
    EXPECT_TRUE(tree.isExpanded(main->index()));

    QSignalSpy activated(&tree, &InfoTree::functionActivated);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    // An item view takes a double click as the second click of a pair.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(main->child(0)->index()).center());
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(main->child(0)->index()).center());
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated[0][0].toString(), "/s/main.kzs");
    EXPECT_EQ(activated[0][1].toInt(), 12);

    // An item inside a closed group has no rectangle to click, so the group is opened first.
    tree.expand(library->index());
    QSignalSpy documentation(&tree, &InfoTree::documentationRequested);
    QTest::mouseDClick(tree.viewport(), Qt::RightButton, {}, tree.visualRect(library->child(1)->index()).center());
    tree.setCurrentIndex(main->child(0)->index());
    QTest::keyClick(&tree, Qt::Key_F1);
    ASSERT_EQ(documentation.count(), 2);
    // The second argument is the function's index in the whole list, not within its file: Other is
    // 1, Main is 2.
    EXPECT_EQ(documentation[0][1].toInt(), 1);
    EXPECT_EQ(documentation[1][1].toInt(), 2);

    // A file item carries datum -1, which selectedIndex() returns as it is.
    tree.setCurrentIndex(main->index());
    EXPECT_EQ(tree.selectedIndex(), -1) << "a file item's datum";
    _DeleteFuncList();
}

TEST_F(InfoTreeTest, ProjectFilesListTheirIncludesAndEitherButtonOpensThem)
{
    tree.showDependencies({{"/src/walk.cpp", {"walk.h", "vector"}}, {"/src/extra.cpp", {}}});
    EXPECT_EQ(tree.mode(), InfoTree::Mode::Dependencies);
    ASSERT_EQ(tree.treeModel().rowCount(), 2);
    QStandardItem* walk = tree.treeModel().item(0);
    EXPECT_EQ(walk->text(), "/src/walk.cpp");
    ASSERT_EQ(walk->rowCount(), 2);
    EXPECT_EQ(walk->child(1)->text(), "vector");
    tree.setCurrentIndex(tree.treeModel().item(1)->index());
    EXPECT_EQ(tree.selectedIndex(), 1) << "no datum: the file's place among the files";

    QSignalSpy opened(&tree, &InfoTree::fileActivated);
    QSignalSpy documentation(&tree, &InfoTree::documentationRequested);
    EXPECT_TRUE(tree.isExpanded(walk->index())) << "the includes show at once";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    // On an include the right button opens the file instead of asking for documentation.
    QTest::mouseDClick(tree.viewport(), Qt::RightButton, {}, tree.visualRect(walk->child(0)->index()).center());
    const QPoint file = tree.visualRect(walk->index()).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, file);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, file);
    QTest::keyClick(&tree, Qt::Key_F1);
    // One opening from each button: the single click and F1 add none.
    ASSERT_EQ(opened.count(), 2);
    EXPECT_EQ(opened[0][0].toString(), "walk.h");
    EXPECT_EQ(opened[0][1].toString(), "/src/walk.cpp") << "an include is looked for from the file that names it";
    EXPECT_EQ(opened[1][0].toString(), "/src/walk.cpp");
    EXPECT_EQ(opened[1][1].toString(), "");
    EXPECT_EQ(documentation.count(), 0) << "files have no documentation";
}

TEST_F(InfoTreeTest, F1StaysWithTheTreeWhenItDocumentsAndGoesToTheWindowOtherwise)
{
    _InitFuncList();
    _GetFuncList()->AddItem("Main", "/s/main.kzs", 12);
    tree.showFunctions();
    // The main window's F1 opens the help's contents.
    QAction contents(&tree);
    // The action puts a competing shortcut on the same key. Qt first offers a key to the focused
    // widget as a shortcut override; if the widget accepts, it gets a key press and the action is
    // not triggered.
    contents.setShortcut(Qt::Key_F1);
    tree.addAction(&contents);
    QSignalSpy opened(&contents, &QAction::triggered);
    QSignalSpy documentation(&tree, &InfoTree::documentationRequested);
    // Shortcuts are matched only in the active window, so the test waits for it.
    tree.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tree));

    tree.setCurrentIndex(tree.treeModel().item(0)->child(0)->index());
    QTest::keyClick(&tree, Qt::Key_F1);
    EXPECT_EQ(documentation.count(), 1);
    EXPECT_EQ(opened.count(), 0);

    // Nothing chosen, or an error, has no documentation.
    tree.setCurrentIndex({});
    QTest::keyClick(&tree, Qt::Key_F1);
    // With no current item the tree leaves the key alone and the action fires: opened goes from 0
    // to 1.
    EXPECT_EQ(opened.count(), 1);
    const TErrorReport errors[] = {error(3, "syntax error")};
    tree.showErrors(errors, 1);
    tree.setCurrentIndex(tree.treeModel().index(0, 0));
    QTest::keyClick(&tree, Qt::Key_F1);
    // An error row is passed over in the same way, so documentation stays at 1 while opened
    // reaches 2.
    EXPECT_EQ(documentation.count(), 1);
    EXPECT_EQ(opened.count(), 2);
    _DeleteFuncList();
}

}  // namespace
}  // namespace movalt::ide
