/*
 * Checks the installer script against its complete expected text, and the refusal of names that
 * must not reach it. The expected text is put together from constants that are cut where optional
 * lines may come in, so the minimal and the full script share the same pieces. The last test goes
 * through makeInstallCommand, which also builds the program folder, and reads its messages from
 * the scripted user interface.
 */
#include "ide/packaging/install_script.h"

#include <gtest/gtest.h>

#include "engine/messages.h"
#include "ide/packaging/packaging_commands.h"
#include "ide/packaging/tests/program_folder_fixture.h"
#include "platform/testing/scripted_ui.h"

namespace movalt::ide {
namespace {

using platform::testing::readFile;
using platform::testing::TempDir;

// Gives each test a script in the folder work of a fresh temporary folder and a setup that is
// valid as it stands; a test changes only the fields it is about.
class InstallScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected messages are the English ones, which language 1 selects.
        _set_lang(1);
        input_.document = dir_.write("work/gait.kzs", "PROCEDURE Main()\nEND;\n");
        // The publisher has a single character on purpose: the minimal script must come out
        // without an AppPublisher line.
        input_.setup = {"Gait Lab", "2.1", "P", ""};
    }

    std::string work(const std::string& name) const { return (dir_ / "work" / name).string(); }

    platform::testing::ScriptedUi ui_;
    TempDir dir_;
    InstallScriptInput input_;
};

// Ends where AppPublisher follows when there is a publisher to name.
const std::string setupLines = "[Setup]\nAppName=Gait Lab\nAppVersion=2.1\nAppVerName=Gait Lab version 2.1\nVersionInfoVersion=2.1\n";
// Ends after the program and its package, where the read-me and the other files come in.
const std::string commonLines =
    "DefaultDirName={pf}\\Gait Lab\nDefaultGroupName=Gait Lab\nUninstallDisplayIcon={app}\\gait\nOutputDir=SETUP\n"
    "Compression=lzma\nSolidCompression=yes\n;\n; File section\n;\n[Files]\n;\n; Bin files\n;\n"
    "Source: \"gait\" ; DestDir: \"{app}\"\nSource: \"gait.kqx\" ; DestDir: \"{app}\"\n";
// The libraries are spelled out and not taken from runtimeLibraries(), so a change to that list or
// its order shows up here. The Extension heading is expected even when no module follows it.
const std::string libraryLines = ";\n; Dll\n;\nSource: \"libpavok.so\"; DestDir: \"{app}\"\n"
                                 "Source: \"libtrellum.so\"; DestDir: \"{app}\"\n"
                                 "Source: \"libtrellum-ui.so\"; DestDir: \"{app}\"\n"
                                 "Source: \"libvantor-windows.so\"; DestDir: \"{app}\"\n;\n; Extension\n;\n";
const std::string iconLines = ";\n; Icon section\n;\n[Icons]\nName: \"{group}\\Gait Lab\"; Filename: \"{app}\\gait\"\n"
                              "Name: \"{userdesktop}\\Gait Lab\"; Filename: \"{app}\\gait\"\n";

// Compares the whole text, so an extra line, a missing heading or another order fails as well.
TEST_F(InstallScriptTest, AMinimalScriptLeavesOutAOneCharacterPublisher)
{
    const auto script = installScriptText(input_);
    ASSERT_TRUE(script.error.empty()) << script.error;
    EXPECT_EQ(script.text, ";\n;iss script\n;Create from " + input_.document.string() + "\n;\n" + setupLines + commonLines +
                               libraryLines + iconLines);
}

// Each optional part is switched on once, which fixes both its lines and its place among the
// shared pieces.
TEST_F(InstallScriptTest, AFullScriptListsReadMeFilesModulesAndSources)
{
    const auto readMe = dir_.write("work/read me.txt", "read");
    const auto data = dir_.write("work/data.csv", "1");
    const auto include = dir_.write("inc/steps.kzh", "");
    input_.setup.publisher = "Movement Lab";
    input_.setup.readMe = readMe.string();
    // missing.csv is never created: the expected text leaves it out, and the script is still made
    // without an error. data.csv appears twice, by its bare name for the application folder and by
    // its full path for source\other.
    input_.fileList = {data.string(), work("missing.csv")};
    input_.modules = {"sivrel.so"};
    input_.includeSources = true;
    // The document itself goes to source, the other file to source\include.
    input_.scriptFiles = {input_.document, include};
    const auto script = installScriptText(input_);
    ASSERT_TRUE(script.error.empty()) << script.error;
    const std::string expected =
        ";\n;iss script\n;Create from " + input_.document.string() + "\n;\n" + setupLines +
        "AppPublisher=Movement Lab\n" + commonLines + "Source: \"" + readMe.string() +
        "\" ; DestDir: \"{app}\"; Flags: isreadme\n;\n; other files\n;\nSource: \"data.csv\" ; DestDir: \"{app}\"\n" +
        libraryLines + "Source: \"extension\\sivrel.so\"; DestDir: \"{app}\\extension\"\n" +
        ";\n; Movalt Source\n;\nSource: \"" + input_.document.string() + "\"; DestDir: \"{app}\\source\"\n" +
        "Source: \"" + include.string() + "\"; DestDir: \"{app}\\source\\include\"\n" +
        ";\n; other source\n;\nSource: \"" + data.string() + "\"; DestDir: \"{app}\\source\\other\"\n" + iconLines;
    EXPECT_EQ(script.text, expected);
}

TEST_F(InstallScriptTest, BadNamesAreRefusedAndNothingIsWritten)
{
    struct Case {
        InstallSetup setup;
        std::vector<std::string> fileList;
        const char* error;
    };
    // Each case breaks one rule: a path that climbs, a slash, a quote, an empty name, no version,
    // a line break that would start a section of its own, and a quote in a listed file's name.
    const Case cases[] = {
        {{"../up", "1.0", "", ""}, {}, "The name \"../up\" cannot name a folder."},
        {{"a/b", "1.0", "", ""}, {}, "The name \"a/b\" cannot hold the character /."},
        {{"say \"hi\"", "1.0", "", ""}, {}, "The name \"say \"hi\"\" cannot hold the character \"."},
        {{"", "1.0", "", ""}, {}, "The name \"\" cannot name a folder."},
        {{"Gait", "", "", ""}, {}, "The version is missing."},
        {{"Gait", "1.0\n[Run]", "", ""}, {}, "\"1.0\n[Run]\" holds a control character."},
        {{"Gait", "1.0", "", ""}, {"quote\".csv"}, "The file name \"quote\".csv\" cannot be written into an installer script."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        input_.setup = c.setup;
        // The listed file has to exist, because a missing one is left out without an error, as the
        // full script shows, and the quote in its name would go unnoticed.
        input_.fileList = c.fileList;
        if (!c.fileList.empty())
            dir_.write("work/" + c.fileList[0], "");
        std::string error;
        EXPECT_TRUE(writeInstallScript(input_, error).empty());
        EXPECT_EQ(error, c.error);
    }
    // The two entries are gait.kzs and the file with the quote written for the last case, so no
    // refused call left a script or a folder behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "work"), {}), 2);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "up"));
}

TEST_F(InstallScriptTest, TheInstallCommandBuildsTheFolderWritesTheScriptAndReportsTheMissingCompiler)
{
    const auto program = testing::writeProgramFolder(dir_);
    // The callback stands for the compile, and true lets the command go on.
    const auto script = makeInstallCommand({input_.document, {}, false}, input_.setup, program, [] { return true; });
    ASSERT_TRUE(script) << (ui_.boxes.empty() ? "" : ui_.boxes[0].text);
    // The folder carries the application's name, while the script file keeps the document's.
    EXPECT_EQ(*script, dir_ / "work" / "Gait Lab" / "gait.iss");
    // rfind with position 0 can only match at the start, so this asks whether the text begins with
    // these lines.
    EXPECT_EQ(readFile(*script).rfind(";\n;iss script\n", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "work" / "Gait Lab" / "gait"));
    // The call succeeds and still shows one box: without the installer compiler the script is kept
    // and the user is warned.
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "To use this option, you should install INNO SETUP sofware");
    EXPECT_EQ(ui_.boxes[0].caption, "Warning");

    // A name that would leave the document's folder is refused before anything is built.
    ui_.boxes.clear();
    // Set by the callback, so a compile that was started before the name was checked would show.
    bool compiled = false;
    EXPECT_FALSE(makeInstallCommand({input_.document, {}, false}, {"../../x", "1.0", "", ""}, program, [&] {
        return compiled = true;
    }));
    EXPECT_FALSE(compiled);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].caption, "Error");
    // From the folder work, ../../x would be x beside the temporary folder itself.
    EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "x"));
}

}  // namespace
}  // namespace movalt::ide
