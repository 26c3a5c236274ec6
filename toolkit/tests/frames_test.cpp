#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "toolkit/bmp_menu.h"
#include "toolkit/bmp_menu_mdi_child.h"
#include "toolkit/bmp_menu_mdi_client.h"
#include "toolkit/bmp_menu_mdi_frame.h"
#include "toolkit/command_action.h"
#include "toolkit/sdi_dec_frame.h"
#include "toolkit/testing/qt_application.h"

using namespace movalt::toolkit;

namespace {

QAction* command(QWidget* menu, const QString& text, int id, const QString& shortcut = {})
{
    auto* action = new QAction(text, menu);
    setCommandId(action, id);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    menu->addAction(action);
    return action;
}

// The menu bar of a small document program.
QMenuBar* documentMenus()
{
    auto* bar = new QMenuBar;
    QMenu* file = bar->addMenu("&File");
    command(file, "&Open...", 101, "Ctrl+O")->setStatusTip("Opens a trial");
    command(file, "&Save", 102, "Ctrl+S");
    QMenu* window = bar->addMenu("&Window");
    command(window, "&Tile", 57650);
    return bar;
}

class FramesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { movalt::toolkit::testing::qtApplication(); }
};

}  // namespace

TEST_F(FramesTest, ChildrenFindTheFramesPainterThroughTheirClient)
{
    auto* client = new TBmpMenuMDIClient;
    TBmpMenuDecoratedMDIFrame frame("Movalt", documentMenus(), client, true);
    ASSERT_NE(frame.GetBmpMenu(), nullptr);
    EXPECT_EQ(client->GetBmpMenu(), frame.GetBmpMenu());
    EXPECT_EQ(frame.GetClientWindow(), client);

    auto* child = new TBmpMenuMDIChild(*client, "walk.kzs", new QTextEdit);
    EXPECT_EQ(child->mdiArea(), client);
    EXPECT_EQ(child->GetBmpMenu(), frame.GetBmpMenu());
    EXPECT_EQ(child->windowTitle(), "walk.kzs");

    QMenu context;
    QAction* copy = command(&context, "&Copy", 203);
    QMenu* more = context.addMenu("&More");
    command(more, "&Find", 204);
    child->EvInitMenuPopup(&context);
    EXPECT_NE(frame.GetBmpMenu()->recordOf(&context, copy), nullptr);
    EXPECT_EQ(frame.GetBmpMenu()->recordOf(&context, more->menuAction())->command, menuBarSubmenuCommand);

    // Recorded as a menu-bar entry, the submenu entry is still drawn as the popup entry it is.
    TBmpMenu popupPainter;
    QMenu samePopup;
    command(&samePopup, "&Copy", 203);
    samePopup.addMenu("&More");
    popupPainter.RemapMenu(&samePopup, true);
    EXPECT_EQ(popupPainter.recordOf(&samePopup, samePopup.actions().at(1))->command, popupSubmenuCommand);
    auto entryImage = [](QMenu& menu) {
        menu.resize(menu.sizeHint());
        return menu.grab().toImage().copy(menu.actionGeometry(menu.actions().at(1)));
    };
    EXPECT_EQ(entryImage(context), entryImage(samePopup));
}

TEST_F(FramesTest, ChildrenOutsideABitmapMenuFrameUseTheUsualMenus)
{
    // A bitmap-menu client in a plain main window.
    QMainWindow plainFrame;
    auto* client = new TBmpMenuMDIClient;
    plainFrame.setCentralWidget(client);
    auto* child = new TBmpMenuMDIChild(*client, "a", new QTextEdit);
    EXPECT_EQ(client->GetBmpMenu(), nullptr);
    EXPECT_EQ(child->GetBmpMenu(), nullptr);
    QMenu context;
    command(&context, "&Copy", 203);
    child->EvInitMenuPopup(&context);
    EXPECT_EQ(context.style(), QApplication::style());

    // A bitmap-menu child moved into a plain MDI area of a bitmap-menu frame.
    auto* frameClient = new TBmpMenuMDIClient;
    TBmpMenuDecoratedMDIFrame frame("Movalt", documentMenus(), frameClient);
    auto* stray = new TBmpMenuMDIChild(*frameClient, "b", new QTextEdit);
    ASSERT_NE(stray->GetBmpMenu(), nullptr);
    QMdiArea plainArea;
    frameClient->removeSubWindow(stray);
    plainArea.addSubWindow(stray);
    EXPECT_EQ(stray->GetBmpMenu(), nullptr);
}

TEST_F(FramesTest, HintsAndTooltipsOfCommands)
{
    auto* client = new TBmpMenuMDIClient;
    TBmpMenuDecoratedMDIFrame frame("Movalt", documentMenus(), client, true);
    char hint[128];
    EXPECT_EQ(frame.GetHintText(101, hint, sizeof hint, THintText::Tooltip), 13);
    EXPECT_STREQ(hint, "Open (Ctrl+O)");
    EXPECT_GT(frame.GetHintText(101, hint, sizeof hint, THintText::Status), 0);
    EXPECT_STREQ(hint, "Opens a trial") << "the status hint is the command's own";
    EXPECT_EQ(frame.GetHintText(57650, hint, sizeof hint, THintText::Tooltip), 0) << "above 50000";
    EXPECT_EQ(frame.GetHintText(999, hint, sizeof hint, THintText::Tooltip), 0);

    // A tool bar showing the same action shows the menu's tooltip.
    QAction* open = frame.menuBar()->findChild<QAction*>("cmd-101");
    ASSERT_NE(open, nullptr);
    auto* tools = frame.addToolBar("Tools");
    tools->addAction(open);
    EXPECT_EQ(open->toolTip(), "Open (Ctrl+O)");
    EXPECT_EQ(qobject_cast<QToolButton*>(tools->widgetForAction(open))->toolTip(), "Open (Ctrl+O)");
}

TEST_F(FramesTest, MenusAreRemappedWhenSetAndWhenOpened)
{
    auto* client = new TBmpMenuMDIClient;
    TBmpMenuDecoratedMDIFrame frame("Movalt", documentMenus(), client);
    TBmpMenu& painter = *frame.GetBmpMenu();
    QMenu* file = frame.menuBar()->actions().at(0)->menu();
    EXPECT_EQ(painter.recordOf(frame.menuBar(), file->menuAction())->command, menuBarSubmenuCommand);

    // Entries added later are drawn once their menu opens.
    QAction* recent = command(file, "walk.c3d", 120);
    EXPECT_EQ(painter.recordOf(file, recent), nullptr);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    file->popup(QPoint(0, 0));
    EXPECT_NE(painter.recordOf(file, recent), nullptr);
    file->hide();

    // A new menu bar replaces the old one and is remapped at once; the same one can be set again.
    QMenuBar* replacement = documentMenus();
    EXPECT_TRUE(frame.SetMenu(replacement));
    EXPECT_TRUE(frame.SetMenu(replacement));
    EXPECT_EQ(frame.menuBar(), replacement);
    EXPECT_NE(painter.recordOf(replacement, replacement->actions().at(0)), nullptr);
    EXPECT_FALSE(frame.SetMenu(nullptr));
    EXPECT_EQ(frame.menuBar(), replacement);
}

TEST_F(FramesTest, StatusHintsShowOnlyWhenTrackingMenus)
{
    for (const bool track : {false, true}) {
        TSDIDecFrame frame(nullptr, "Viewer", new QTextEdit, track);
        frame.statusBar()->showMessage("Ready");
        QStatusTipEvent tip("Opens a trial");
        QApplication::sendEvent(&frame, &tip);
        EXPECT_EQ(frame.statusBar()->currentMessage(), track ? "Opens a trial" : "Ready") << track;
    }
}

TEST_F(FramesTest, SingleDocumentFrameRemapsItsMenusWhenShown)
{
    auto* editor = new QTextEdit;
    TSDIDecFrame frame(nullptr, "Viewer", editor);
    EXPECT_EQ(frame.centralWidget(), editor);
    QMenu* file = frame.menuBar()->addMenu("&File");
    QAction* open = command(file, "&Open...", 101, "Ctrl+O");
    EXPECT_EQ(frame.GetBmpMenu()->recordOf(file, open), nullptr);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_NE(frame.GetBmpMenu()->recordOf(file, open), nullptr);
    EXPECT_EQ(open->toolTip(), "Open (Ctrl+O)");
    frame.SetCaption("Viewer - walk.c3d");
    EXPECT_EQ(frame.windowTitle(), "Viewer - walk.c3d");
}
