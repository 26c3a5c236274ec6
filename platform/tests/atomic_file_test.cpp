#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/temp_dir.h"

using namespace movalt::platform;
using movalt::platform::testing::readFile;
using movalt::platform::testing::TempDir;

TEST(AtomicFileWriter, ReplacesTheTargetOnlyOnCommit)
{
    TempDir dir;
    const auto target = dir.write("trial.c3d", "old");
    chmod(target.c_str(), 0640);
    {
        AtomicFileWriter writer(target);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.write("new content"));
        EXPECT_EQ(readFile(target), "old") << "nothing changes before commit";
    }
    EXPECT_EQ(readFile(target), "old") << "an abandoned write leaves the file";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "and no temporary file";

    AtomicFileWriter writer(target);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.write("new content"));
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(readFile(target), "new content");
    struct stat info {};
    stat(target.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "the permissions of the replaced file stay";
}

TEST(AtomicFileWriter, FailureToCreateLeavesNothing)
{
    TempDir dir;
    AtomicFileWriter writer(dir / "missing-folder" / "x.txt");
    EXPECT_FALSE(writer.open());
    EXPECT_FALSE(writer.error().empty());
    EXPECT_FALSE(writer.commit());
    EXPECT_FALSE(writeFileReplacing(dir / "missing-folder" / "y.txt", "data"));
}

namespace {

std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t modeOf(const std::filesystem::path& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

}  // namespace

TEST(AtomicFileWriter, RefusesAFileThatCouldNotBeWrittenInPlace)
{
    TempDir dir;
    const auto target = dir.write("trial.c3d", "old");
    chmod(target.c_str(), 0444);
    AtomicFileWriter writer(target);
    EXPECT_FALSE(writer.open());
    EXPECT_NE(writer.error().find("Permission denied"), std::string::npos) << writer.error();
    EXPECT_FALSE(writeFileReplacing(target, "new"));
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(modeOf(target), 0444u);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"trial.c3d"});
}

TEST(AtomicFileWriter, KeepsTheModeOfTheFileItReplaces)
{
    TempDir dir;
    for (const mode_t mode : {0600u, 0640u, 0755u, 0200u}) {
        SCOPED_TRACE(mode);
        const auto target = dir.write("trial.c3d", "old");
        chmod(target.c_str(), mode);
        ASSERT_TRUE(writeFileReplacing(target, "new"));
        EXPECT_EQ(modeOf(target), mode);
    }
    const mode_t mask = umask(022);
    ASSERT_TRUE(writeFileReplacing(dir / "new.c3d", "new"));
    umask(mask);
    EXPECT_EQ(modeOf(dir / "new.c3d"), 0644u) << "a new file gets the usual mode";
}

TEST(AtomicFileWriter, WritesThroughSymbolicLinks)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    const auto target = dir.write("data/trial.c3d", "old");
    // A relative link to a relative link, and a link to a file that is not there yet.
    std::filesystem::create_symlink("data/trial.c3d", dir / "first.c3d");
    std::filesystem::create_symlink("first.c3d", dir / "second.c3d");
    std::filesystem::create_symlink("data/later.c3d", dir / "dangling.c3d");

    ASSERT_TRUE(writeFileReplacing(dir / "second.c3d", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "first.c3d"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "second.c3d"));
    EXPECT_EQ(readFile(target), "new");
    ASSERT_TRUE(writeFileReplacing(dir / "dangling.c3d", "made"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling.c3d"));
    EXPECT_EQ(readFile(dir / "data" / "later.c3d"), "made");
    EXPECT_EQ(namesIn(dir / "data"), (std::vector<std::string>{"later.c3d", "trial.c3d"}));

    std::filesystem::create_symlink("loop.c3d", dir / "loop.c3d");
    EXPECT_FALSE(writeFileReplacing(dir / "loop.c3d", "never"));
}

TEST(AtomicFileWriter, AKilledSaveLeavesNothingBeside)
{
    TempDir dir;
    const auto target = dir.write("trial.c3d", "old");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        AtomicFileWriter writer(target);
        if (writer.open() && writer.write(std::string(1 << 20, 'x'))) {
            std::fflush(writer.stream());
            kill(getpid(), SIGKILL);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was killed in the middle";
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"trial.c3d"});
}

TEST(AtomicFileWriter, TheNextSaveRemovesWhatAKilledSaveLeft)
{
    TempDir dir;
    const auto target = dir.write("trial.c3d", "old");
    // Where a file system has no unnamed files, a killed save leaves its named one; a save in
    // progress holds a lock on its own.
    dir.write("trial.c3d.movalt-save-Ab12Cd", "left by a killed save");
    const auto live = dir.write("trial.c3d.movalt-save-Zz99Yy", "being written");
    dir.write("other.c3d.movalt-save-Ab12Cd", "another file's");
    dir.write("trial.c3d.movalt-save-notours", "not a name a save makes");
    const int held = ::open(live.c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    ASSERT_TRUE(writeFileReplacing(target, "new"));
    close(held);
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"other.c3d.movalt-save-Ab12Cd", "trial.c3d",
                                                             "trial.c3d.movalt-save-Zz99Yy",
                                                             "trial.c3d.movalt-save-notours"}));
}

TEST(AtomicFileWriter, AFileMadeBesideADocumentRefusesEveryLinkInItsPlace)
{
    TempDir dir;
    const auto victim = dir.write("home/.bashrc", "private");
    std::filesystem::create_directories(dir / "shared");
    struct Case {
        const char* name;
        std::filesystem::path pointsTo;
    };
    for (const Case& c : {Case{"to-a-file.bak", victim}, Case{"dangling.bak", dir / "home" / "made-by-a-link"},
                          Case{"to-a-link.bak", dir / "shared" / "to-a-file.bak"}}) {
        SCOPED_TRACE(c.name);
        const auto link = dir / "shared" / c.name;
        std::filesystem::create_symlink(c.pointsTo, link);
        AtomicFileWriter writer(link, SymbolicLinks::Refuse);
        EXPECT_FALSE(writer.open());
        EXPECT_EQ(writer.error(), symbolicLinkRefusal(link));
        EXPECT_NE(writer.error().find(link.string() + " is a symbolic link"), std::string::npos) << writer.error();
        EXPECT_FALSE(writeFileReplacing(link, "planted", SymbolicLinks::Refuse));
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
    EXPECT_EQ(readFile(victim), "private");
    EXPECT_EQ(namesIn(dir / "home"), std::vector<std::string>{".bashrc"}) << "a dangling link creates nothing";
    EXPECT_EQ(namesIn(dir / "shared"), (std::vector<std::string>{"dangling.bak", "to-a-file.bak", "to-a-link.bak"}));

    // A plain file there is replaced as ever.
    const auto plain = dir.write("shared/plain.bak", "old");
    ASSERT_TRUE(writeFileReplacing(plain, "new", SymbolicLinks::Refuse));
    EXPECT_EQ(readFile(plain), "new");
}

TEST(AtomicFileWriter, ALinkPlantedWhileAFileMadeBesideIsWrittenIsReplacedNotFollowed)
{
    TempDir dir;
    const auto victim = dir.write("home/.bashrc", "private");
    const auto target = dir.write("shared/walk.kzs.bak", "old backup");
    AtomicFileWriter writer(target, SymbolicLinks::Refuse);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.write("new backup"));
    std::filesystem::remove(target);
    std::filesystem::create_symlink(victim, target);
    ASSERT_TRUE(writer.commit()) << writer.error();
    EXPECT_EQ(readFile(victim), "private");
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    EXPECT_EQ(readFile(target), "new backup");
}

TEST(AtomicFileWriter, ACopyTakesTheModeItIsGiven)
{
    TempDir dir;
    const mode_t mask = umask(022);
    for (const mode_t mode : {0600u, 0640u, 0444u}) {
        SCOPED_TRACE(mode);
        const auto copy = dir / ("copy-" + std::to_string(mode));
        // A new file would get 0644 from the mask, a file already there would keep 0666.
        if (mode == 0640u) {
            dir.write(copy.filename().string(), "older copy");
            chmod(copy.c_str(), 0666);
        }
        AtomicFileWriter writer(copy, SymbolicLinks::Refuse);
        writer.setMode(mode | S_ISUID);
        ASSERT_TRUE(writer.open() && writer.write("copied") && writer.commit()) << writer.error();
        EXPECT_EQ(modeOf(copy), mode) << "only the permissions are copied";
    }
    umask(mask);
}
