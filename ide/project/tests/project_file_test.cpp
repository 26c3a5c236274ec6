/*
 * Exercises saving and loading of project files against real files in a temporary folder, with the
 * fake frame recording what happens to the windows. The main test saves a full session, wipes the
 * state, loads it back and compares; the others feed malformed, oversized or binary files, a
 * cancelled close and failing writes. They check that a refused operation leaves the windows, the
 * options and the file on disk as they were. Bookmarks, breakpoints and spies live in global
 * engine lists, which the fixture creates and deletes around each test.
 */
#include "ide/project/project_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/debugger/mark_list.h"
#include "ide/project/settings_text_check.h"
#include "ide/project/tests/fake_project_windows.h"
#include "platform/ini_file.h"
#include "platform/testing/temp_dir.h"

namespace movalt::ide {
namespace {

using platform::testing::readFile;
using platform::testing::TempDir;
using testing::at;
using testing::FakeWindows;

class ProjectFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _InitBookMarks();
        _InitBreakList();
        _InitSpyList();
    }
    void TearDown() override
    {
        _DeleteBookMarks();
        _DeleteBreakList();
        _DeleteSpyList();
    }

    // Loading skips documents whose file is missing, so a window that should reopen needs a real
    // file behind its caption.
    std::filesystem::path makeScript(const char* name)
    {
        const auto file = dir_ / name;
        std::ofstream(file) << "Procedure Main()\nEnd;\n";
        return file;
    }

    TempDir dir_;
};

TEST_F(ProjectFileTest, SavedProjectReopensItsWindowsOptionsAndLists)
{
    const auto walk = makeScript("walk.kzs");
    const auto gait = makeScript("gait.kzs");
    FakeWindows windows;
    windows.open(walk.string(), at(5, 6, 400, 300, false, 12, {"/src/a.cpp", "/src/a.rc"}));
    windows.open(gait.string(), at(0, 0, 0, 0, true, 3));
    windows.showMessageWindow();
    // It has no placement, so it is still counted and listed as "FILE 3" but does not come back on
    // loading.
    windows.order.push_back("Output");  // a window that no project keeps
    // Not the last window opened: reopening leaves "Message" active, so the focus is right
    // afterwards only if the load restores it.
    windows.active = gait.string();

    IdeOptions options;
    options.masterFile = walk.string();
    options.cpp.toolRoot = "/opt/tools";
    options.cpp.target = 0;
    options.cpp.wxUse = true;
    _GetBookMarks()->AddItem("Bk 1", walk.string().c_str(), 4);
    _GetBreakPoints()->AddItem("bp 1", gait.string().c_str(), 2);
    _GetSpyList()->AddVariable("speed");

    const auto project = dir_ / "study.kzp";
    ASSERT_EQ(saveProject(project, options, windows), "");
    EXPECT_EQ(options.currentProjectPath, project.string());
    const platform::IniFile written(project);
    // Entries are numbered from 0, so four windows give FILE 0 to FILE 3. The fallback of -1 would
    // expose a missing key.
    EXPECT_EQ(written.getInt("Options", "FileCount", -1), 4);
    EXPECT_EQ(written.getString("Options", "FILE 2"), "Message");
    EXPECT_EQ(written.getString("Options", "FILE 3"), "Output");

    // A fresh session with other values everywhere.
    _GetBookMarks()->Clear();
    _GetBreakPoints()->Clear();
    _GetSpyList()->Clear();
    IdeOptions reopened;
    FakeWindows frame;
    // A window from before the load, which must be gone from the order afterwards.
    frame.open("/elsewhere/old.kzs", WindowPlacement{});
    // The path is passed in double quotes, which loading has to strip.
    ASSERT_EQ(loadProject("\"" + project.string() + "\"", reopened, frame), "");

    EXPECT_EQ(frame.caption, "Movalt - [study]");
    EXPECT_EQ(reopened.currentProjectPath, project.string());
    EXPECT_EQ(frame.order, (std::vector<std::string>{walk.string(), gait.string(), "Message"}));
    EXPECT_EQ(frame.active, gait.string());
    const WindowPlacement& first = frame.placements[walk.string()];
    EXPECT_EQ((std::vector<int>{first.x, first.y, first.width, first.height, first.line}),
              (std::vector<int>{5, 6, 400, 300, 12}));
    EXPECT_EQ(first.addedFiles, (std::vector<std::string>{"/src/a.cpp", "/src/a.rc"}));
    EXPECT_TRUE(frame.placements[gait.string()].zoomed);
    EXPECT_EQ(frame.placements["Message"].y, 400);

    EXPECT_EQ(reopened.masterFile, walk.string());
    EXPECT_EQ(reopened.cpp.toolRoot, "/opt/tools");
    EXPECT_EQ(frame.toolRoots, std::vector<std::string>{"/opt/tools"}) << "the root starts the paths again";
    // The fake's setToolRoot had filled in "/opt/tools/include"; the empty path stored in the
    // project then replaced it. In the reverse order the derived path would win.
    EXPECT_EQ(reopened.cpp.includePath, "") << "then the project's own paths count";
    EXPECT_FALSE(platform::IniFile(project).keys("Message").empty());
    EXPECT_EQ(platform::IniFile(project).getString("Message", "Line", "none"), "none") << "a window, no text";
    EXPECT_EQ(reopened.cpp.target, 0);
    EXPECT_TRUE(reopened.cpp.wxUse);
    ASSERT_EQ(_GetBookMarks()->GetCount(), 1);
    EXPECT_TRUE(_GetBookMarks()->IsItem(walk.string().c_str(), 4));
    EXPECT_TRUE(_GetBreakPoints()->IsItem(gait.string().c_str(), 2));
    EXPECT_EQ(_GetSpyList()->isVariable("speed"), 0);
    // The views are shown in a fixed sequence: bookmarks, breakpoints, spies, project files.
    EXPECT_EQ(frame.views, (std::vector<int>{242, 237, 260, 281}));
    EXPECT_EQ(frame.breakpointMarkings, 1);

    // Saving again keeps what the file held besides the project.
    platform::IniFile extra(project);
    extra.setString("Recent", "File1", "/x.kzs");
    ASSERT_TRUE(extra.save());
    ASSERT_EQ(saveProject(project, reopened, frame), "");
    EXPECT_EQ(platform::IniFile(project).getString("Recent", "File1"), "/x.kzs");
}

// Mixes good and bad entries to show that they are judged one by one. Target 9 is refused and 2
// stays, while alignment 4 is taken, and 7 does not switch wxUse on. The huge bookmark count still
// yields the single bookmark listed. A spy count of "many" is no number, so Spy0 is not read.
TEST_F(ProjectFileTest, MalformedEntriesAreSkippedAndOutOfRangeSettingsKept)
{
    const auto project = dir_ / "odd.kzp";
    std::ofstream(project) << "[Options]\n"
                              "FileCount=2000000000\n"
                              "FILE 0=" << (dir_ / "gone.kzs").string() << "\n"
                              "FILE 1=walk.kzs\n"
                              "BCCTarget=9\nBCCAlignment=4\nwxUse=7\n"
                              "BookMarks=99999999\nBookMark0=Bk 1,/a.kzs,3\n"
                              "a line that is no key\n=no key\nNbSpies=many\nSpy0=speed\n";
    makeScript("walk.kzs");
    IdeOptions options;
    // Set to a known value first, so that the refused 9 can be seen to leave it alone.
    options.cpp.target = 2;
    FakeWindows frame;
    ASSERT_EQ(loadProject(project.string(), options, frame), "");
    // A missing file and a relative name (which would depend on the current folder) open nothing.
    EXPECT_TRUE(frame.order.empty());
    EXPECT_EQ(options.cpp.target, 2);
    EXPECT_EQ(options.cpp.alignment, 4);
    EXPECT_FALSE(options.cpp.wxUse);
    EXPECT_EQ(_GetBookMarks()->GetCount(), 1);
    EXPECT_EQ(_GetSpyList()->GetCount(), 0);
}

// Positions are held to -32768..32767, sizes to 0..65535 and lines to 0..2147483646. So Y=70000
// becomes 32767, a height of -2147483648 becomes 0 and line -3 becomes 0, while X=-40 is in range
// and stays. The highest line is one below the int32_t maximum, so adding 1 for a 1-based number
// cannot overflow.
TEST_F(ProjectFileTest, WindowPositionsSizesAndLinesAreBoundedWhereTheyAreRead)
{
    const auto project = dir_ / "hostile.kzp";
    std::ofstream(project) << "[walk]\nX=2147483647\nY=-2147483648\nW=2147483647\nH=-2147483648\n"
                              "Line=2147483647\n[gait]\nX=-40\nY=70000\nW=640\nH=480\nLine=-3\n";
    const platform::IniFile file(project);
    const WindowPlacement walk = readPlacement(file, "walk", WindowPlacement{});
    EXPECT_EQ((std::vector<int>{walk.x, walk.y, walk.width, walk.height, walk.line}),
              (std::vector<int>{32767, -32768, 65535, 0, 2147483646}));
    const WindowPlacement gait = readPlacement(file, "gait", WindowPlacement{});
    EXPECT_EQ((std::vector<int>{gait.x, gait.y, gait.width, gait.height, gait.line}),
              (std::vector<int>{-40, 32767, 640, 480, 0}));
}

TEST_F(ProjectFileTest, FilesThatAreNotProjectsChangeNothing)
{
    const auto huge = dir_ / "huge.kzp";
    // One byte over the limit; a file of exactly the maximum size would pass the size check.
    std::ofstream(huge) << std::string(maximumSettingsFileSize + 1, 'a');
    const auto binary = dir_ / "binary.kzp";
    // The 12 bytes are the nine characters of "[Options]" and three binary ones. The valid header
    // shows that a proper start does not excuse a zero byte.
    std::ofstream(binary, std::ios::binary) << std::string("[Options]\0\x01\x02", 12);
    const auto folder = dir_ / "folder.kzp";
    std::filesystem::create_directory(folder);

    for (const auto& bad : {huge, binary, folder}) {
        SCOPED_TRACE(bad.string());
        IdeOptions options;
        options.masterFile = "/kept.kzs";
        FakeWindows frame;
        frame.open("/kept.kzs", WindowPlacement{});
        EXPECT_NE(loadProject(bad.string(), options, frame), "");
        // The file is checked before any window is closed, so a bad choice does not cost the user
        // the open session.
        EXPECT_EQ(frame.closes, 0);
        EXPECT_EQ(frame.order.size(), 1u);
        EXPECT_EQ(options.currentProjectPath, "");
        // Saving into it would replace what is not a project.
        EXPECT_NE(saveProject(bad, options, frame), "");
    }
    // The refused save must not have touched the bytes.
    EXPECT_EQ(readFile(binary), std::string("[Options]\0\x01\x02", 12));

    // A file that does not exist does nothing, silently.
    FakeWindows frame;
    IdeOptions options;
    EXPECT_EQ(loadProject((dir_ / "none.kzp").string(), options, frame), "");
    EXPECT_EQ(frame.closes, 0);
}

// A cancelled close is the user's decision, so the error is empty although nothing was loaded. The
// options are still unset, which shows that closing comes before any setting is applied.
TEST_F(ProjectFileTest, CancelledCloseStopsTheLoad)
{
    const auto project = dir_ / "p.kzp";
    std::ofstream(project) << "[Options]\nMaster=/new.kzs\n";
    IdeOptions options;
    FakeWindows frame;
    frame.refuseClose = true;
    EXPECT_EQ(loadProject(project.string(), options, frame), "");
    EXPECT_EQ(options.masterFile, "");
    EXPECT_EQ(options.currentProjectPath, "");
}

// The current project may change only after a successful write; otherwise the next save would go
// to a path that never worked.
TEST_F(ProjectFileTest, FailedSaveIsReportedAndKeepsTheCurrentProject)
{
    std::ofstream(dir_ / "file") << "x";
    IdeOptions options;
    options.currentProjectPath = "/before.kzp";
    FakeWindows frame;
    // "file" is a regular file, so nothing can be created beneath it and the write has to fail.
    EXPECT_NE(saveProject(dir_ / "file" / "p.kzp", options, frame), "");
    EXPECT_EQ(options.currentProjectPath, "/before.kzp");
}

// An ini file holds one entry per line, so a caption containing a line break can be neither a FILE
// value nor a section name. The save is refused as a whole: the old content stays byte for byte,
// and the current project does not move to the new path.
TEST_F(ProjectFileTest, AFileNameWithALineBreakIsReportedAndNothingIsWritten)
{
    const auto odd = makeScript("two\nlines.kzs");
    const auto project = dir_ / "p.kzp";
    std::ofstream(project) << "[Options]\nMaster=/kept.kzs\n";
    FakeWindows windows;
    windows.open(odd.string(), at(1, 2, 300, 200, false, 4));
    IdeOptions options;
    options.currentProjectPath = "/before.kzp";
    const std::string error = saveProject(project, options, windows);
    EXPECT_NE(error.find("line break"), std::string::npos) << error;
    EXPECT_EQ(readFile(project), "[Options]\nMaster=/kept.kzs\n");
    EXPECT_EQ(options.currentProjectPath, "/before.kzp");
}

// The decision rests on the path's extension, compared without regard to case, so "study.KZP"
// counts. None of these files needs to exist, which is why no fixture is used.
TEST(ProjectSavePath, OnlyAProjectFileIsSavedWithoutAskingForAName)
{
    IdeOptions options;
    EXPECT_EQ(projectSavePath(options), "");
    options.currentProjectPath = "/home/u/pavok.ini";
    EXPECT_EQ(projectSavePath(options), "");
    options.currentProjectPath = "/home/u/study.KZP";
    EXPECT_EQ(projectSavePath(options), "/home/u/study.KZP");
}

}  // namespace
}  // namespace movalt::ide
