#include "qt/text_pane.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "engine/output_window.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/testing/qt_application.h"

using movalt::qtui::TextPane;

TEST(TextPane, TakesScriptOutputAndCopiesItWhole)
{
    movalt::toolkit::testing::qtApplication();
    TextPane pane;
    SetOutputWindow(&pane, -1);
    InsertBuffer("x = 1\r\n");
    InsertBuffer("y = é");
    EXPECT_EQ(pane.toPlainText(), "x = 1\ny = é");
    EXPECT_FALSE(pane.document()->isModified());
    EXPECT_FALSE(pane.document()->isUndoAvailable()) << "output cannot be undone";
    EXPECT_EQ(pane.lineCount(), 2);
    EXPECT_EQ(pane.lineLength(1), 5);

    CopyOutput();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "x = 1\ny = é");
    EXPECT_EQ(pane.textCursor().position(), pane.document()->characterCount() - 1)
        << "the caret ends at the end";

    movalt::platform::testing::TempDir dir;
    const std::string file = (dir / "out.txt").string();
    SaveOutput(file.c_str());
    EXPECT_EQ(movalt::platform::testing::readFile(file), "x = 1\ny = é");
    EXPECT_EQ(pane.fileName(), file);

    ClearOutput();
    EXPECT_TRUE(pane.toPlainText().isEmpty());
    SetOutputWindow(nullptr, 0);
}
