/*
 * Checks the table and the file functions against real files in a temporary folder. The table and
 * the error state are shared by the whole process, so the fixture starts with an empty table and
 * puts both back afterwards. The tests look at effects as well as results: which slot is taken,
 * how many descriptors are open, and what the files contain after a refused call.
 */
#include "engine/file_table/file_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/run_time_errors.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"

using movalt::platform::testing::ScriptedUi;
using movalt::platform::testing::TempDir;
using movalt::platform::testing::readFile;

namespace {

class FileTable : public ::testing::Test {
protected:
    FileTable() { InitFileTable(); }
    ~FileTable() override
    {
        CloseAll();
        // The full-table test raises the user error, so the error state is reset here, or it would
        // carry over into the next test.
        _SetDebug(1);
        _ResetUserError();
    }
    // Creates the file as well as naming it; without content the file exists and is empty.
    std::string path(const std::string& name, const std::string& content = "") const
    {
        return dir.write(name, content).string();
    }
    TempDir dir;
};

int openFileCount()
{
    // The iteration itself holds a descriptor open and counts it, so only the difference between
    // two counts has a meaning.
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

}  // namespace

TEST_F(FileTable, SlotsAreTakenLowestFirstAndReusedWhenClosed)
{
    const std::string file = path("a.txt", "abc");
    // Slots 0 to 4 are taken. Closing 3 leaves a gap that the next open fills, and only then does
    // the table grow to 5.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(MyOpen(file.c_str(), "r"), i);
    EXPECT_EQ(MyClose(3), 0);
    EXPECT_EQ(GetFilePtr(3), nullptr);
    EXPECT_EQ(MyOpen(file.c_str(), "r"), 3);
    EXPECT_EQ(MyOpen(file.c_str(), "r"), 5);
}

TEST_F(FileTable, TheFortyFirstFileIsClosedAgainAndReported)
{
    ScriptedUi ui;
    _SetDebug(1);
    const std::string file = path("a.txt", "abc");
    // An assertion, not an expectation, because the rest of the test makes sense only with all 40
    // slots taken.
    for (int i = 0; i < kFileTableSize; ++i) ASSERT_EQ(MyOpen(file.c_str(), "r"), i);
    const int before = openFileCount();
    EXPECT_EQ(MyOpen(file.c_str(), "r"), -1);
    EXPECT_EQ(openFileCount(), before) << "the refused stream is closed again";
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Too much opened files");
    EXPECT_TRUE(_GetUserError());
}

TEST_F(FileTable, OpeningFailsForMissingFilesAndUnknownModes)
{
    const std::string file = path("a.txt", "abc");
    EXPECT_EQ(MyOpen((dir / "missing.txt").c_str(), "r"), -1);
    EXPECT_EQ(MyOpen(nullptr, "r"), -1);
    // "rw" fails because the second letter may only be one of "+btx", and "rb++++" because a mode
    // has at most four characters.
    for (const char* mode : {"", "q", "r,ccs=UTF-8", "rw", "rb++++", static_cast<const char*>(nullptr)})
        EXPECT_EQ(MyOpen(file.c_str(), mode), -1) << (mode ? mode : "null");
    for (const char* mode : {"r", "rb", "r+", "rt", "a+", "wb"}) {
        // Each mode gets its own file because "wb" empties the one it opens.
        const int slot = MyOpen(path(std::string("m") + mode, "x").c_str(), mode);
        EXPECT_GE(slot, 0) << mode;
        MyClose(slot);
    }
}

TEST_F(FileTable, IndexesOutsideTheTableAreFreeSlots)
{
    // 39 is the last slot of the table and free here, 40 the first index past it.
    for (const int index : {-1, 39, 40, 1000}) {
        EXPECT_EQ(GetFilePtr(index), nullptr);
        EXPECT_EQ(MyClose(index), EOF);
        EXPECT_EQ(MyFileSize(index), 0);
        EXPECT_EQ(MyFilePos(index), -1);
        EXPECT_TRUE(MyEof(index));
        EXPECT_EQ(MySeek(index, 0, "EOF"), -1);
    }
}

TEST_F(FileTable, SeekOriginsInAnyCase)
{
    const int slot = MyOpen(path("ten.bin", "0123456789").c_str(), "rb");
    EXPECT_EQ(MyFileSize(slot), 10);
    EXPECT_EQ(MySeek(slot, 0, "eof"), 0);
    EXPECT_EQ(MyFilePos(slot), 10);
    EXPECT_TRUE(MyEof(slot));
    // From the end of ten bytes, -4 leads to 6, and 2 from there leads to 8. "start" is no known
    // origin, so 3 counts from the beginning.
    EXPECT_EQ(MySeek(slot, -4, "Eof"), 0);
    EXPECT_EQ(MyFilePos(slot), 6);
    EXPECT_EQ(MySeek(slot, 2, "cof"), 0);
    EXPECT_EQ(MyFilePos(slot), 8);
    EXPECT_EQ(MySeek(slot, 3, "start"), 0);
    EXPECT_EQ(MyFilePos(slot), 3);
    EXPECT_EQ(MySeek(slot, 1, nullptr), 0);
    EXPECT_EQ(MyFilePos(slot), 1);
    EXPECT_FALSE(MyEof(slot));
    // "BOF" counts from the start like any unknown text, and a position before the start makes the
    // seek fail.
    EXPECT_EQ(MySeek(slot, -5, "BOF"), -1);
}

TEST_F(FileTable, SizeAndEndCountWhatIsStillBuffered)
{
    const int slot = MyOpen(path("out.txt").c_str(), "w+");
    EXPECT_TRUE(MyEof(slot)) << "an empty file is at its end";
    std::fputs("hello", GetFilePtr(slot));
    // The five characters may still wait in the stream; MyFileSize flushes them before it asks for
    // the length, so size and position are both 5 and the slot is at its end.
    EXPECT_EQ(MyFileSize(slot), 5);
    EXPECT_TRUE(MyEof(slot));
    MySeek(slot, 0, "");
    EXPECT_FALSE(MyEof(slot));
}

TEST_F(FileTable, CloseAllFreesEverySlot)
{
    const std::string file = path("a.txt", "abc");
    MyOpen(file.c_str(), "r");
    MyOpen(file.c_str(), "r");
    CloseAll();
    EXPECT_EQ(GetFilePtr(0), nullptr);
    EXPECT_EQ(MyOpen(file.c_str(), "r"), 0);
}

TEST_F(FileTable, CopyNeverOverwrites)
{
    const std::string from = path("from.txt", "new");
    const std::string to = path("to.txt", "old");
    EXPECT_FALSE(MyCopyFile(from.c_str(), to.c_str()));
    EXPECT_EQ(readFile(to), "old");
    const std::string copy = (dir / "copy.txt").string();
    EXPECT_TRUE(MyCopyFile(from.c_str(), copy.c_str()));
    EXPECT_EQ(readFile(copy), "new");
    // The source is opened first, so a missing one fails before a target is created.
    EXPECT_FALSE(MyCopyFile((dir / "missing").c_str(), (dir / "x").c_str()));
    EXPECT_FALSE(std::filesystem::exists(dir / "x"));
    // A folder can be opened for reading, so it is the check for a regular file that refuses it,
    // again before the target exists.
    EXPECT_FALSE(MyCopyFile(dir.path().c_str(), (dir / "y").c_str())) << "a folder is not copied";
    EXPECT_FALSE(std::filesystem::exists(dir / "y"));
}

TEST_F(FileTable, MoveNeverOverwritesAndDeleteSparesFolders)
{
    const std::string from = path("from.txt", "new");
    const std::string to = path("to.txt", "old");
    EXPECT_FALSE(MyMoveFile(from.c_str(), to.c_str()));
    EXPECT_EQ(readFile(to), "old");
    EXPECT_EQ(readFile(from), "new");
    const std::string moved = (dir / "moved.txt").string();
    EXPECT_TRUE(MyMoveFile(from.c_str(), moved.c_str()));
    EXPECT_FALSE(std::filesystem::exists(from));
    EXPECT_EQ(readFile(moved), "new");

    std::filesystem::create_directory(dir / "sub");
    // unlink refuses a directory, even an empty one like this.
    EXPECT_FALSE(MyDeleteFile((dir / "sub").c_str()));
    EXPECT_TRUE(std::filesystem::exists(dir / "sub"));
    EXPECT_TRUE(MyDeleteFile(moved.c_str()));
    EXPECT_FALSE(MyDeleteFile(moved.c_str()));
}
