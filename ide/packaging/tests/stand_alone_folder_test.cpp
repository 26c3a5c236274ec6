#include "ide/packaging/stand_alone_folder.h"

#include <gtest/gtest.h>

#include "ide/packaging/tests/program_folder_fixture.h"
#include "platform/testing/scripted_ui.h"

namespace movalt::ide {
namespace {

using platform::testing::readFile;
using platform::testing::TempDir;

// Prepares a request that succeeds as it is, with the default folder name EXE and neither modules
// nor sources.
class StandAloneFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        request_.document = dir_.write("work/main.kzs", "PROCEDURE Main()\nEND;\n");
        request_.programFolder = testing::writeProgramFolder(dir_);
    }

    platform::testing::ScriptedUi ui_;
    TempDir dir_;
    StandAloneRequest request_;
};

TEST_F(StandAloneFolderTest, HoldsTheProgramPackageLibrariesModulesAndSources)
{
    // A module loaded from elsewhere is not the program folder's to ship.
    request_.modules = {"elsewhere.so", "sivrel.so"};
    request_.includeSources = true;
    // Two files are called a.kzh in different folders, which would meet in Source/include. The
    // first in the list wins, so the content there must be "a".
    request_.scriptFiles = {request_.document, dir_.write("inc/a.kzh", "a"), dir_.write("inc/b.kzh", "b"),
                            dir_.write("other/a.kzh", "other a")};
    // Twice: the second build replaces every file of the first.
    for (int pass = 0; pass < 2; ++pass) {
        const auto result = makeStandAlone(request_);
        ASSERT_TRUE(result.succeeded) << result.error;
        const auto folder = dir_ / "work" / "EXE";
        EXPECT_EQ(result.folder, folder);
        EXPECT_EQ(readFile(folder / "main"), "stub");
        EXPECT_TRUE(std::filesystem::exists(folder / "main.kqx"));
        for (const std::string& library : runtimeLibraries())
            EXPECT_EQ(readFile(folder / library), library);
        EXPECT_EQ(readFile(folder / "extension" / "sivrel.so"), "module");
        EXPECT_FALSE(std::filesystem::exists(folder / "extension" / "elsewhere.so"));
        EXPECT_TRUE(std::filesystem::exists(folder / "Source" / "main.kzs"));
        EXPECT_EQ(readFile(folder / "Source" / "include" / "a.kzh"), "a");
        EXPECT_EQ(readFile(folder / "Source" / "include" / "b.kzh"), "b");
        // The second a.kzh would have replaced the first.
        ASSERT_EQ(result.failedCopies.size(), 1u);
        // The refusal is reported once in each pass: names taken in the first build do not count
        // in the second.
        EXPECT_NE(result.failedCopies[0].find("other/a.kzh\" has the name of another included file."), std::string::npos);
    }
}

// The pieces are taken away from the last one checked to the first, so each new error must hide
// the one before it.
TEST_F(StandAloneFolderTest, AMissingPieceEndsTheBuildWithItsReason)
{
    std::filesystem::remove(request_.programFolder / "libtrellum.so");
    auto result = makeStandAlone(request_);
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.error, "\"" + (request_.programFolder / "libtrellum.so").string() + "\" is missing.");

    // libtrellum.so is still gone, yet the message names forlax, which is checked before any
    // library is copied.
    std::filesystem::remove(request_.programFolder / "forlax");
    result = makeStandAlone(request_);
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.error, "The run-time program \"" + (request_.programFolder / "forlax").string() + "\" is missing.");

    // The package is made before forlax is looked for, so a missing script fails on its own
    // account.
    request_.document = dir_ / "work" / "absent.kzs";
    EXPECT_FALSE(makeStandAlone(request_).succeeded);
}

TEST_F(StandAloneFolderTest, WritesNothingOutsideItsFolder)
{
    // Names that climb, hold a separator, are empty, or hold a quote or a line break. Each must be
    // refused by the name check itself, which the start of the message shows.
    for (const char* name : {"../escape", "a/b", "..", "", "say\"x\"", "it's", "a\\b", "line\nbreak"}) {
        SCOPED_TRACE(name);
        request_.folderName = name;
        const auto result = makeStandAlone(request_);
        EXPECT_FALSE(result.succeeded);
        EXPECT_NE(result.error.find("The name"), std::string::npos) << result.error;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "escape"));
    // No package either: the name is checked before the script is packaged.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "work" / "main.kqx"));

    // Links left in the folder are replaced, not followed.
    const auto outside = dir_.write("outside/data.txt", "keep");
    std::filesystem::create_directories(dir_ / "work" / "EXE");
    std::filesystem::create_symlink(outside, dir_ / "work" / "EXE" / "data.txt");
    // Prepared here for the end of the test, where the whole program folder is a link.
    std::filesystem::create_symlink(dir_ / "outside", dir_ / "work" / "LINKED");
    // Has the same file name as the link in EXE, so the copy lands exactly where the link stands.
    request_.fileList = {dir_.write("work/data.txt", "new").string()};
    request_.folderName = "EXE";
    ASSERT_TRUE(makeStandAlone(request_).succeeded);
    EXPECT_EQ(readFile(outside), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(dir_ / "work" / "EXE" / "data.txt"));
    // Nor does a link planted as the sources' folder take the script elsewhere.
    std::filesystem::remove_all(dir_ / "work" / "EXE" / "Source");
    // Points at a real folder, so only the test for links can stop the copies.
    std::filesystem::create_directory_symlink(dir_ / "outside", dir_ / "work" / "EXE" / "Source");
    request_.includeSources = true;
    request_.scriptFiles = {request_.document};
    // A linked Source costs only the sources: one line is reported for the whole group, and the
    // rest of the folder is still built.
    const auto withSources = makeStandAlone(request_);
    ASSERT_EQ(withSources.failedCopies.size(), 1u);
    EXPECT_NE(withSources.failedCopies[0].find("is a link"), std::string::npos) << withSources.failedCopies[0];
    EXPECT_FALSE(std::filesystem::exists(dir_ / "outside" / "main.kzs"));
    // Source is refused before include is tried, so no folder is made through the link.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "outside" / "include"));
    request_.includeSources = false;
    // Here the link is the program folder itself, and that ends the build before anything is
    // copied.
    request_.folderName = "LINKED";
    EXPECT_FALSE(makeStandAlone(request_).succeeded);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "outside" / "main"));
}

}  // namespace
}  // namespace movalt::ide
