/*
 * Checks the commands that lie between the menus and the project file: saving, opening and
 * choosing what to build. The fake windows supply the captions, while the scripted UI answers file
 * choosers and records message boxes, so a test can tell a question, a silent cancel and a
 * reported failure apart. Real files in a temporary folder back the cases that read or write.
 */
#include "ide/project/project_commands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/messages.h"
#include "ide/project/tests/fake_project_windows.h"
#include "platform/ini_file.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"

namespace movalt::ide {
namespace {

using platform::testing::ScriptedUi;
using platform::testing::TempDir;
using testing::at;
using testing::FakeWindows;

class ProjectCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { _set_lang(1); }

    ScriptedUi ui_;
    TempDir dir_;
    IdeOptions options_;
    FakeWindows windows_;
};

TEST_F(ProjectCommandsTest, SaveAsksForANameOnlyWithoutAProjectFile)
{
    windows_.open("/s/walk.kzs", at(0, 0, 100, 100));
    // The settings file serving as the project: a name is asked.
    options_.currentProjectPath = (dir_ / "pavok.ini").string();
    ui_.fileChoiceAnswers.push_back(std::vector<std::string>{(dir_ / "study.kzp").string()});
    ASSERT_TRUE(saveProjectCommand(options_, windows_, false));
    ASSERT_EQ(ui_.fileChoices.size(), 1u);
    EXPECT_EQ(ui_.fileChoices[0].filter, "Project File|*.kzp");
    EXPECT_EQ(ui_.fileChoices[0].defaultExtension, "kzp");
    EXPECT_EQ(options_.currentProjectPath, (dir_ / "study.kzp").string());

    // Now the project file is saved without a question, unless a new name is asked for.
    windows_.open("/s/run.kzs", at(0, 0, 100, 100));
    ASSERT_TRUE(saveProjectCommand(options_, windows_, false));
    EXPECT_EQ(ui_.fileChoices.size(), 1u);
    EXPECT_EQ(platform::IniFile(dir_ / "study.kzp").getInt("Options", "FileCount", 0), 2);
    // No answer is queued this time, which acts as a cancelled chooser: the command returns false
    // and shows no message box.
    EXPECT_FALSE(saveProjectCommand(options_, windows_, true));
    EXPECT_EQ(ui_.fileChoices.size(), 2u);
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(ProjectCommandsTest, FailuresAreReported)
{
    const auto binary = dir_ / "binary.kzp";
    // The length is given because a plain literal would end at its first zero byte.
    std::ofstream(binary, std::ios::binary) << std::string("\0\0\0", 3);
    EXPECT_FALSE(openProjectCommand(binary.string(), options_, windows_));
    // Set by hand so that saving goes straight to the binary file without asking for a name.
    options_.currentProjectPath = binary.string();
    EXPECT_FALSE(saveProjectCommand(options_, windows_, false));
    ASSERT_EQ(ui_.boxes.size(), 2u);
    EXPECT_NE(ui_.boxes[0].text.find("not a text file"), std::string::npos);
}

TEST_F(ProjectCommandsTest, BuildTargetIsTheMasterFilesWindowElseTheActiveOne)
{
    const auto master = dir_ / "Main.kzs";
    windows_.open("/s/walk.kzs", at(0, 0, 100, 100));
    EXPECT_EQ(buildTargetCaption(options_, windows_), "/s/walk.kzs");

    // A Master file without a window is opened when it exists.
    options_.masterFile = master.string();
    // The file does not exist yet, so the active window is still the target.
    EXPECT_EQ(buildTargetCaption(options_, windows_), "/s/walk.kzs");
    std::ofstream(master) << "Procedure Main()\nEnd;\n";
    EXPECT_EQ(buildTargetCaption(options_, windows_), master.string());
    EXPECT_EQ(windows_.order.size(), 2u);
    // With another window active the Master file still wins, and its window is found again, not
    // opened twice: the count stays 2.
    windows_.active = "/s/walk.kzs";
    EXPECT_EQ(buildTargetCaption(options_, windows_), master.string());
    EXPECT_EQ(windows_.order.size(), 2u);
}

}  // namespace
}  // namespace movalt::ide
