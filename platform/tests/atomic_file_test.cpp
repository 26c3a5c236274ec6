#include "platform/atomic_file.h"

#include <sys/stat.h>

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
