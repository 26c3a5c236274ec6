#include "platform/rename_file.h"

#include <cerrno>

#include <gtest/gtest.h>

#include "platform/testing/temp_dir.h"

using movalt::platform::renameWithoutReplacing;
using movalt::platform::testing::readFile;
using movalt::platform::testing::TempDir;

TEST(RenameFile, NewNameOnlyWhenItIsFree)
{
    TempDir dir;
    const auto from = dir.write("from.c3d", "trial");
    const auto taken = dir.write("taken.c3d", "other");
    EXPECT_FALSE(renameWithoutReplacing(from.c_str(), taken.c_str()));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(readFile(taken), "other");
    EXPECT_EQ(readFile(from), "trial");

    const auto to = dir / "to.c3d";
    EXPECT_TRUE(renameWithoutReplacing(from.c_str(), to.c_str()));
    EXPECT_EQ(readFile(to), "trial");
    EXPECT_FALSE(std::filesystem::exists(from));
    EXPECT_FALSE(renameWithoutReplacing(from.c_str(), (dir / "again.c3d").c_str())) << "no file to rename";
}
