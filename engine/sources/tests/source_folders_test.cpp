#include "engine/sources/source_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/sources/include_list.h"
#include "engine/sources/workspace_folder.h"
#include "platform/testing/temp_dir.h"

using movalt::platform::testing::TempDir;

namespace {

class Folders : public ::testing::Test {
protected:
    ~Folders() override
    {
        _SetPrgmPath(nullptr);
        _SetSourcePath(nullptr);
        _SetIncludePath(nullptr);
        _SetWorkspacePath(nullptr);
        _CloseIncludeList();
    }
};

}  // namespace

TEST_F(Folders, SettersDropOneFinalSeparator)
{
    struct Case {
        const char* given;
        std::string kept;
    };
    const Case cases[] = {
        {"/opt/movalt/", "/opt/movalt"}, {"/opt/movalt//", "/opt/movalt/"}, {"/opt/movalt", "/opt/movalt"},
        {"C:\\Movalt\\Include\\", "C:/Movalt/Include"}, {"", ""}, {nullptr, ""},
    };
    for (const auto& c : cases) {
        _SetPrgmPath(c.given);
        _SetIncludePath(c.given);
        _SetWorkspacePath(c.given);
        EXPECT_EQ(_GetPrgmPath(), c.kept) << (c.given ? c.given : "null");
        EXPECT_EQ(_GetIncludePath(), c.kept);
        EXPECT_EQ(_GetWorkspacePath(), c.kept);
    }
    const std::string longFolder = "/" + std::string(300, 'f');
    _SetPrgmPath(longFolder.c_str());
    EXPECT_EQ(std::string(_GetPrgmPath()).size(), 260u);
}

TEST_F(Folders, SourceFolderIsTheFolderOfTheFile)
{
    _SetSourcePath("/lab/scripts/walk.kzs");
    EXPECT_STREQ(_GetSourcePath(), "/lab/scripts/");
    _SetSourcePath("scripts\\gait\\walk.kzs");
    EXPECT_STREQ(_GetSourcePath(), "scripts/gait/");
    _SetSourcePath("walk.kzs");
    EXPECT_STREQ(_GetSourcePath(), "");
    _SetSourcePath("/lab/");
    EXPECT_STREQ(_GetSourcePath(), "/lab/");
    _SetSourcePath(nullptr);
    EXPECT_STREQ(_GetSourcePath(), "");
}

TEST_F(Folders, IncludeListIgnoresCase)
{
    EXPECT_FALSE(_IsIncludeInList("a.kzh"));
    _AddIncludeInList("a.kzh");
    _InitIncludeList();
    EXPECT_FALSE(_IsIncludeInList("a.kzh")) << "nothing was added without a list";
    for (int i = 0; i < 25; ++i) _AddIncludeInList(("file" + std::to_string(i) + ".kzh").c_str());
    _AddIncludeInList("/Lib/Util.KZH");
    _AddIncludeInList(nullptr);
    EXPECT_TRUE(_IsIncludeInList("/lib/util.kzh"));
    EXPECT_TRUE(_IsIncludeInList("FILE24.kzh"));
    EXPECT_FALSE(_IsIncludeInList(nullptr));
    EXPECT_FALSE(_IsIncludeInList("util.kzh"));
    _InitIncludeList();
    EXPECT_FALSE(_IsIncludeInList("/lib/util.kzh")) << "a new list starts empty";
    _CloseIncludeList();
    EXPECT_FALSE(_IsIncludeInList("/lib/util.kzh"));
}

TEST_F(Folders, ClearingTheWorkspaceDeletesOnlyItsWorkspaceFiles)
{
    TempDir dir;
    for (const char* name : {"a.wsd", "B.WSD", "a.wsdx", "notes.txt", "sub/c.wsd"}) dir.write(name, "x");
    std::filesystem::create_directory(dir / "d.wsd");
    const auto before = std::filesystem::current_path();

    _ClearWorkspace();
    EXPECT_TRUE(std::filesystem::exists(dir / "a.wsd")) << "no workspace folder, nothing deleted";

    _SetWorkspacePath(dir.path().c_str());
    _ClearWorkspace();
    EXPECT_FALSE(std::filesystem::exists(dir / "a.wsd"));
    EXPECT_FALSE(std::filesystem::exists(dir / "B.WSD"));
    for (const char* kept : {"a.wsdx", "notes.txt", "sub/c.wsd", "d.wsd"})
        EXPECT_TRUE(std::filesystem::exists(dir / kept)) << kept;
    EXPECT_EQ(std::filesystem::current_path(), before);

    _SetWorkspacePath((dir / "missing").c_str());
    _ClearWorkspace();
}
