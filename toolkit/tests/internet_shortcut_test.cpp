#include "toolkit/internet_shortcut.h"

#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"

using movalt::platform::testing::readFile;
using movalt::platform::testing::ScriptedUi;
using movalt::platform::testing::TempDir;
using namespace movalt::toolkit;

TEST(InternetShortcut, IsNamedAfterOnePlainFileName)
{
    const std::filesystem::path folder = "/home/u/fav";
    EXPECT_EQ(shortcutPath(folder, "Home"), folder / "Home.URL");
    EXPECT_EQ(shortcutPath(folder, "Gait lab (2024)"), folder / "Gait lab (2024).URL");
    for (const char* refused : {"", ".", "..", "../x", "a/b", "/etc/passwd", "..\\..\\x", "a\nb", "tab\there"})
        EXPECT_FALSE(shortcutPath(folder, refused)) << refused;
}

TEST(InternetShortcut, IsThePlainTextFormat)
{
    EXPECT_EQ(internetShortcutText("https://example.org/a?b=1"),
              "[InternetShortcut]\r\nURL=https://example.org/a?b=1\r\n");
    EXPECT_FALSE(internetShortcutText(""));
    EXPECT_FALSE(internetShortcutText("https://x\r\nIconFile=/evil")) << "a line break would add lines";
}

TEST(InternetShortcut, ReplacesAFileOnlyOnTheUsersYes)
{
    ScriptedUi ui;
    TempDir dir;
    const auto file = dir.write("Home.URL", "old");

    ui.boxAnswers.push_back(movalt::platform::mb::IdNo);
    EXPECT_FALSE(saveInternetShortcut(file, "https://a.org"));
    EXPECT_EQ(readFile(file), "old");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("Home.URL"), std::string::npos);

    ui.boxAnswers.push_back(movalt::platform::mb::IdYes);
    EXPECT_TRUE(saveInternetShortcut(file, "https://a.org"));
    EXPECT_EQ(readFile(file), "[InternetShortcut]\r\nURL=https://a.org\r\n");

    const auto fresh = dir / "New.URL";
    EXPECT_TRUE(saveInternetShortcut(fresh, "mailto:lab@example.org"));
    EXPECT_EQ(ui.boxes.size(), 2u) << "a new file needs no question";
    EXPECT_FALSE(saveInternetShortcut(dir / "missing" / "X.URL", "https://a.org")) << "no folder, no file";
}
