#include "platform/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/temp_dir.h"

using namespace movalt::platform;
using movalt::platform::testing::ScopedEnv;
using movalt::platform::testing::TempDir;

TEST(Folders, FollowTheEnvironment)
{
    ScopedEnv home("HOME", "/home/ada");
    {
        ScopedEnv documents("XDG_DOCUMENTS_DIR", std::nullopt);
        EXPECT_EQ(documentsFolder(), std::filesystem::path("/home/ada/Documents"));
    }
    ScopedEnv documents("XDG_DOCUMENTS_DIR", "/data/docs");
    EXPECT_EQ(documentsFolder(), std::filesystem::path("/data/docs"));
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(configFolder(), std::filesystem::path("/home/ada/.config/movalt"));
    EXPECT_EQ(userProfilePath().filename(), "profile.ini");
    EXPECT_EQ(registryPath().filename(), "registry.ini");
    ScopedEnv tmp("TMPDIR", "/scratch");
    EXPECT_EQ(temporaryFolder(), std::filesystem::path("/scratch"));
}

TEST(Folders, WithoutAHomeNothingIsKeptInASharedFolder)
{
    ScopedEnv home("HOME", std::nullopt);
    ScopedEnv documents("XDG_DOCUMENTS_DIR", std::nullopt);
    EXPECT_FALSE(documentsFolder().has_value());

    // Anyone may make a name in the temporary folder first; the profile goes to the user's own folder.
    TempDir dir;
    TempDir victim;
    ScopedEnv tmp("TMPDIR", dir.path().string());
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    std::filesystem::create_directory_symlink(victim.path(), dir / "movalt-config");
    const auto own = privateTemporaryFolder();
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(configFolder(), *own / "config");
    EXPECT_EQ(userProfilePath(), *own / "config" / "profile.ini");
}

TEST(Folders, SettingsFileLivesInTheDocumentsOrBesideTheProgram)
{
    TempDir dir;
    {
        // A home without a Documents folder yet: the folders are made, so the settings are kept.
        ScopedEnv documents("XDG_DOCUMENTS_DIR", (dir / "home" / "Documents").string());
        EXPECT_EQ(settingsFilePath(dir / "bin"), dir / "home" / "Documents" / "Movalt" / "pavok.ini");
        EXPECT_TRUE(std::filesystem::is_directory(dir / "home" / "Documents" / "Movalt"));
    }
    ScopedEnv home("HOME", std::nullopt);
    ScopedEnv documents("XDG_DOCUMENTS_DIR", std::nullopt);
    EXPECT_EQ(settingsFilePath(dir / "bin"), dir / "bin" / "pavok.ini");

    EXPECT_TRUE(EnsureFolder(dir.path()));
    dir.write("file", "");
    EXPECT_FALSE(EnsureFolder(dir / "file" / "below")) << "a file is in the way";
}

TEST(Folders, ProgramFolderHoldsTheRunningProgram)
{
    const auto folder = programFolder();
    EXPECT_TRUE(std::filesystem::exists(folder / "platform_tests"));
}

TEST(Folders, PrivateTemporaryFolderIsOursAndClosed)
{
    TempDir dir;
    ScopedEnv tmp("TMPDIR", dir.path().string());
    const auto folder = privateTemporaryFolder();
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->filename(), "movalt-" + std::to_string(getuid()));
    struct stat info {};
    ASSERT_EQ(stat(folder->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Opened up by someone: closed again.
    chmod(folder->c_str(), 0777);
    ASSERT_TRUE(privateTemporaryFolder().has_value());
    stat(folder->c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Any local user can make <TMPDIR>/movalt-<uid> first, or plant something else there: this user's
// temporary files then go to a private folder elsewhere, and never into what was planted.
TEST(Folders, PrivateTemporaryFolderGoesElsewhereWhenItsNameIsTaken)
{
    TempDir dir;
    TempDir elsewhere;
    ScopedEnv tmp("TMPDIR", dir.path().string());
    const auto usual = dir / ("movalt-" + std::to_string(getuid()));
    struct Case {
        const char* taker;
        std::function<void()> plant;
    };
    std::vector<Case> cases{{"a link to a folder", [&] { std::filesystem::create_directory_symlink(elsewhere.path(), usual); }},
                            {"a file", [&] { dir.write(usual.filename().string(), "taken"); }}};
    // Only the superuser can give a folder to somebody else.
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() == 0 && nobody)
        cases.push_back({"another user's folder", [&] {
                             std::filesystem::create_directory(usual);
                             ASSERT_EQ(chown(usual.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
                             chmod(usual.c_str(), 0777);
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taker);
        std::filesystem::remove_all(usual);
        c.plant();
        for (const bool withRuntimeFolder : {true, false}) {
            TempDir runtime;
            ScopedEnv runtimeVariable("XDG_RUNTIME_DIR",
                                      withRuntimeFolder ? std::optional(runtime.path().string()) : std::nullopt);
            const auto folder = privateTemporaryFolder();
            ASSERT_TRUE(folder.has_value());
            if (withRuntimeFolder)
                EXPECT_EQ(*folder, runtime / "movalt");
            else
                EXPECT_EQ(folder->parent_path(), dir.path());
            EXPECT_NE(*folder, usual);
            struct stat info {};
            ASSERT_EQ(lstat(folder->c_str(), &info), 0);
            EXPECT_TRUE(S_ISDIR(info.st_mode));
            EXPECT_EQ(info.st_uid, getuid());
            EXPECT_EQ(info.st_mode & 0777, 0700u);
            EXPECT_EQ(privateTemporaryFolder(), folder) << "the same folder all along";
        }
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path())) << "nothing goes where a link points";
    }
}

TEST(Folders, NoPrivateTemporaryFolderWithoutATemporaryOrARuntimeFolder)
{
    TempDir dir;
    ScopedEnv tmp("TMPDIR", (dir / "missing").string());
    ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_FALSE(privateTemporaryFolder().has_value());
}
