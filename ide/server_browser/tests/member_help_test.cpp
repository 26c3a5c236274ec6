// The help files that servers name for their members: a missing one is looked for by the user,
// and what was found serves every member that names the same file.
#include "ide/server_browser/member_help.h"

#include <gtest/gtest.h>

#include "engine/messages.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"

namespace movalt::ide {
namespace {

using platform::testing::ScriptedUi;
using platform::testing::TempDir;

// The language is process-wide state, so it is set to English (1) before a test and put back after
// it. One test switches to French, and the texts expected elsewhere would otherwise depend on the
// order in which the tests run.
class MemberHelpTest : public ::testing::Test {
protected:
    void SetUp() override { _set_lang(1); }
    void TearDown() override { _set_lang(1); }

    // These are built afresh for each test, so a file found in one test cannot answer for the
    // next.
    TempDir dir_;
    ScriptedUi ui_;
    MemberHelp help_;
};

TEST_F(MemberHelpTest, AMissingFileIsLookedForAndTheFileFoundServesFromThenOn)
{
    // Only the path is built here. Nothing is written under docs, so the named file is missing,
    // while a file with the same name exists in another folder.
    const std::string named = (dir_ / "docs" / "server.chm").string();
    const auto found = dir_.write("elsewhere/server.chm", "help");
    ui_.boxAnswers = {platform::mb::IdYes};
    // One inner list is one use of the chooser and holds the files picked in it.
    ui_.fileChoiceAnswers.push_back(std::vector<std::string>{found.string()});
    // An empty result means there is nothing to report. The question has already been put to the
    // user in the box.
    EXPECT_EQ(help_.show(named), "");
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "Help File <" + named + "> not found.\nWould you like to search this file?");
    EXPECT_EQ(ui_.boxes[0].caption, "Help File not found");
    EXPECT_EQ(ui_.boxes[0].type, platform::mb::YesNo | platform::mb::IconQuestion);
    ASSERT_EQ(ui_.fileChoices.size(), 1u);
    EXPECT_EQ(ui_.fileChoices[0].filter, "Help File (*.chm)|*.chm");
    // The chooser starts in the folder of the named file, although that folder was not created.
    EXPECT_EQ(ui_.fileChoices[0].folder, (dir_ / "docs").string());
    EXPECT_EQ(ui_.openedUrls, std::vector<std::string>{found.string()});

    // The next member naming the same file opens what was found, without asking again.
    EXPECT_EQ(help_.show(named), "");
    EXPECT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.openedUrls.size(), 2u);
    EXPECT_EQ(ui_.openedUrls[1], found.string());
}

TEST_F(MemberHelpTest, NoOrCancelOpensNothingAndTheQuestionIsFrenchInFrench)
{
    _set_lang(0);
    const std::string named = (dir_ / "server.hlp").string();
    dir_.write("server.hlp", "old format");
    // The answers are used in order: No for the first call of show, Yes for the second. That the
    // chooser opens the second time proves that a refusal is not remembered.
    ui_.boxAnswers = {platform::mb::IdNo, platform::mb::IdYes};
    EXPECT_EQ(help_.show(named), "");
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text,
              "Le fichier d'aide " + named + " est introuvable.\nSouhaitez vous le rechercher vous-même?")
        << "the old help format has no viewer: it is as good as missing";
    EXPECT_EQ(ui_.boxes[0].caption, "Fichier d'aide introuvable");
    EXPECT_TRUE(ui_.fileChoices.empty());
    // Yes, then Cancel in the chooser.
    EXPECT_EQ(help_.show(named), "");
    ASSERT_EQ(ui_.fileChoices.size(), 1u);
    EXPECT_EQ(ui_.fileChoices[0].filter, "Fichier d'aide (*.hlp)|*.hlp");
    EXPECT_TRUE(ui_.openedUrls.empty());
}

TEST_F(MemberHelpTest, ExistingFilesOpenUnlessTheyAreNoDocuments)
{
    const auto page = dir_.write("server.html", "<html></html>");
    EXPECT_EQ(help_.show(page.string()), "");
    EXPECT_EQ(ui_.openedUrls, std::vector<std::string>{page.string()});
    // From here on opening reports failure, and show must return a message instead of the empty
    // text.
    ui_.openUrlAnswer = false;
    EXPECT_EQ(help_.show(page.string()), "No program opened the help file <" + page.string() + ">.");

    // The launcher exists, so this is not the missing case: it is refused with a message and no
    // box offers a search.
    const auto launcher = dir_.write("server.desktop", "[Desktop Entry]\nExec=rm -rf ~\n");
    EXPECT_EQ(help_.show(launcher.string()),
              "The help file <" + launcher.string() + "> is not a document and is not opened.");
    EXPECT_TRUE(ui_.boxes.empty());
}

}  // namespace
}  // namespace movalt::ide
