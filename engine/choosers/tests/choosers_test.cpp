/*
 * Checks the name patterns, the folder listing and the choosers without showing a dialog. The
 * scripted user interface takes its answers from fileChoiceAnswers in order, a nullopt or a
 * missing answer standing for a cancel, and records each request in fileChoices, where the tests
 * check kind, filter and title. The folder tests work on real files in a temporary directory.
 */
#include "engine/choosers/choosers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/name_pattern.h"
#include "engine/testing/test_host.h"
#include "engine/values/carray.h"
#include "engine/values/cstring.h"
#include "platform/file_dialogs.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"

using movalt::platform::matchesPattern;
using movalt::engine::testing::TestHost;
using movalt::platform::FileChoice;
using movalt::platform::testing::ScriptedUi;
using movalt::platform::testing::TempDir;

namespace {

// The cast is unchecked, so each element has to be a CString, which is what the choosers put in.
std::vector<std::string> texts(CArray& list)
{
    std::vector<std::string> result;
    for (int32_t i = 0; i < list.count(); ++i)
        result.emplace_back(static_cast<const CString*>(list.at(i))->text());
    return result;
}

}  // namespace

TEST(NamePattern, WildcardsWithoutRegardToCase)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // The pattern must cover the whole name, so "walk.c3d.bak" fails "*.c3d". "*.*" accepts README
    // although it has no dot, and "a*t*t" needs two t's after the a, which "a.tx" lacks.
    const Case cases[] = {
        {"walk.c3d", "*.c3d", true},   {"WALK.C3D", "*.c3d", true},     {"walk.c3d.bak", "*.c3d", false},
        {"README", "*.*", true},       {"walk1.trc", "walk?.trc", true}, {"walk12.trc", "walk?.trc", false},
        {"a.txt", "*", true},          {"a.txt", "a*t*t", true},         {"a.tx", "a*t*t", false},
        {"", "*", true},               {"abc", "", false},               {"trial.tx2", "*.tx?", true},
    };
    for (const Case& c : cases) EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST(DirectoryList, OnlyVisibleRegularFilesSortedByName)
{
    TempDir dir;
    dir.write("b.c3d", "");
    dir.write("A.C3D", "");
    dir.write(".hidden.c3d", "");
    dir.write("notes.txt", "");
    // The folder's name fits the pattern, so only its type can keep it out.
    std::filesystem::create_directory(dir / "folder.c3d");
    auto array = movalt::values::makeValue<CArray>();
    CArray& list = *array;
    // An entry from before the call, which the listing has to remove.
    list.add(movalt::values::makeValue<CString>("old"));
    GetDirList(list, dir.path().c_str(), "*.c3d");
    EXPECT_EQ(texts(list), (std::vector<std::string>{"A.C3D", "b.c3d"}));
    // The list still holds two names here, so a count of 0 also shows that a failed listing
    // empties it.
    GetDirList(list, (dir / "missing").c_str(), "*.*");
    EXPECT_EQ(list.count(), 0) << "a missing folder lists nothing, not the current folder";
}

TEST(FileChoosers, OpenAndSaveGiveTheChosenPath)
{
    TestHost host;
    host.ui.fileChoiceAnswers.push_back(std::vector<std::string>{"/data/walk.c3d"});
    // The second dialog, the save chooser, is cancelled.
    host.ui.fileChoiceAnswers.push_back(std::nullopt);
    std::string file = "left over";
    EXPECT_TRUE(GetDataFileName(file, nullptr));
    EXPECT_EQ(file, "/data/walk.c3d");
    EXPECT_FALSE(GetSaveFileNameA(file, "Text|*.txt|"));
    // The path from the open chooser was still in file, so the empty text shows that a cancelled
    // save clears it.
    EXPECT_EQ(file, "");
    ASSERT_EQ(host.ui.fileChoices.size(), 2u);
    EXPECT_EQ(host.ui.fileChoices[0].kind, FileChoice::Kind::OpenFile);
    EXPECT_EQ(host.ui.fileChoices[0].filter, movalt::platform::kDataFileFilter);
    EXPECT_EQ(host.ui.fileChoices[0].title, "Ouvrir un fichier");
    EXPECT_EQ(host.ui.fileChoices[1].kind, FileChoice::Kind::SaveFile);
    EXPECT_EQ(host.ui.fileChoices[1].filter, "Text|*.txt|");
    EXPECT_EQ(host.ui.fileChoices[1].title, "Sauvegarder un fichier");
    EXPECT_TRUE(host.ui.fileChoiceOwned[0]);
}

TEST(FileChoosers, FileListsHoldTheChosenPathsOrNothing)
{
    TestHost host;
    host.ui.fileChoiceAnswers.push_back(std::vector<std::string>{"/d/a.c3d", "/d/b.c3d", "/d/c.c3d"});
    auto array = movalt::values::makeValue<CArray>();
    CArray& list = *array;
    GetFileList(list, nullptr);
    EXPECT_EQ(texts(list), (std::vector<std::string>{"/d/a.c3d", "/d/b.c3d", "/d/c.c3d"}));
    EXPECT_EQ(host.ui.fileChoices[0].title, "Select Files");
    EXPECT_EQ(host.ui.fileChoices[0].filter, kFileListFilter);
    // No answer is left in the queue, which counts as a cancel; the three earlier paths must be
    // gone.
    GetFileList(list, "C3D|*.c3d|");
    EXPECT_EQ(list.count(), 0) << "cancelled";
    EXPECT_TRUE(host.ui.boxes.empty());

    // Queued only now, because the cancelled call above would have used it up.
    host.ui.fileChoiceAnswers.push_back(std::vector<std::string>{"/d/x.trc"});
    GetFileList2(list, nullptr, true);
    EXPECT_EQ(texts(list), std::vector<std::string>{"/d/x.trc"});
    // Index 2, since the cancelled request was recorded as well.
    EXPECT_EQ(host.ui.fileChoices[2].kind, FileChoice::Kind::SelectFiles);
    EXPECT_EQ(host.ui.fileChoices[2].filter, "*.*");
    EXPECT_TRUE(host.ui.fileChoices[2].selectAll);
}

TEST(FileChoosers, FolderPickerNeedsAHostAndAFolder)
{
    TempDir dir;
    {
        // A user interface without a host. An answer is ready, so the empty fileChoices proves
        // that the refusal comes before any dialog.
        ScriptedUi ui;
        ui.fileChoiceAnswers.push_back(std::vector<std::string>{dir.path().string()});
        std::string folder = "x";
        EXPECT_FALSE(GetSelectedDirectory(folder, "Pick"));
        EXPECT_EQ(folder, "");
        EXPECT_TRUE(ui.fileChoices.empty());
    }
    TestHost host;
    host.ui.fileChoiceAnswers.push_back(std::vector<std::string>{dir.path().string()});
    // The path exists but is a file, so only the check for a directory can refuse it.
    host.ui.fileChoiceAnswers.push_back(std::vector<std::string>{dir.write("file.txt", "").string()});
    std::string folder;
    EXPECT_TRUE(GetSelectedDirectory(folder, "Pick"));
    EXPECT_EQ(folder, dir.path().string());
    EXPECT_EQ(host.ui.fileChoices[0].title, "Pick");
    EXPECT_FALSE(GetSelectedDirectory(folder, nullptr)) << "a file is no folder";
    // folder held the first choice before this call, so the empty text shows that a refused choice
    // does not keep the old one.
    EXPECT_EQ(folder, "");
}
