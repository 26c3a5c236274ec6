#include "engine/output_window.h"

#include <gtest/gtest.h>

#include "engine/host_link.h"
#include "engine/testing/test_host.h"
#include "platform/testing/string_pane.h"
#include "platform/testing/temp_dir.h"

using movalt::engine::testing::TestHost;
using movalt::platform::testing::ScriptedUi;
using movalt::platform::testing::StringPane;

TEST(OutputWindow, HostOpensClearsAndClosesItsPaneOnCommand)
{
    TestHost host;
    CreateOut(nullptr);
    EXPECT_EQ(host.ui.commands, std::vector<int>{CM_OUTPUT_OPEN});
    EXPECT_STREQ(GetOutTitle(), "");
    ASSERT_TRUE(GetOutput());
    EXPECT_EQ(GetCurrentIndex(), -1);

    InsertBuffer("x = 3");
    InsertBuffer("\n");
    InsertBuffer(nullptr);
    EXPECT_EQ(host.output()->text, "x = 3\n");
    EXPECT_FALSE(host.output()->modified);

    CreateOut("Second");
    EXPECT_EQ(host.output()->text, "") << "an open pane is cleared";
    EXPECT_EQ(host.windowCaptions, std::vector<std::string>{""});

    CloseOut();
    EXPECT_FALSE(GetOutput());
    InsertBuffer("lost");
    EXPECT_EQ(host.allOutput(), "");
    EXPECT_GE(host.ui.pumps, 3);
}

TEST(OutputWindow, WithoutAHostNothingIsSent)
{
    ScriptedUi ui;
    CreateOut("t");
    CloseOut();
    EXPECT_TRUE(ui.commands.empty());
}

TEST(OutputWindow, TitleIsBoundedByItsBuffer)
{
    TestHost host;
    const std::string longTitle(400, 'T');
    CreateOut(longTitle.c_str());
    EXPECT_EQ(std::string(GetOutTitle()), std::string(259, 'T'));
    CloseOut();
    std::string accented(258, 'a');
    accented += "é";  // two bytes that do not both fit
    CreateOut(accented.c_str());
    EXPECT_EQ(std::string(GetOutTitle()), std::string(258, 'a'));
    CloseOut();
}

TEST(OutputWindow, TraceLinesEndWithALineBreak)
{
    StringPane trace;
    SetDebugOutputWindow(&trace);
    InsertDebugBuffer("VAR x");
    InsertDebugBuffer(nullptr);
    EXPECT_EQ(trace.text, "VAR x\r\n");
    SetDebugOutputWindow(nullptr);
    InsertDebugBuffer("gone");
    EXPECT_EQ(trace.text, "VAR x\r\n");
}

TEST(OutputWindow, CopySelectsEverythingAndPutsTheCaretAtTheEnd)
{
    StringPane pane;
    SetOutputWindow(&pane, 3);
    CopyOutput();
    EXPECT_EQ(pane.clipboard, "") << "an empty pane copies nothing";
    EXPECT_EQ(pane.selectionStart, 2);
    EXPECT_EQ(pane.selectionEnd, 2);

    pane.text = "ab\r\ncd";
    CopyOutput();
    EXPECT_EQ(pane.clipboard, "ab\r\ncd");
    EXPECT_EQ(pane.selectionStart, 8);
    SetOutputWindow(nullptr, 0);
}

TEST(OutputWindow, SaveWritesTheFileOrAsksForOne)
{
    movalt::platform::testing::TempDir dir;
    StringPane pane;
    pane.text = "result 42\n";
    SetOutputWindow(&pane, 1);
    const std::string file = (dir / "out.txt").string();
    SaveOutput(file.c_str());
    EXPECT_EQ(pane.fileName, file);
    EXPECT_EQ(movalt::platform::testing::readFile(file), "result 42\n");
    SaveOutput("");
    SaveOutput(nullptr);
    EXPECT_EQ(pane.saveAsCalls, 2);
    ClearOutput();
    EXPECT_EQ(pane.text, "");
    SetOutputWindow(nullptr, 0);
}
