#include "platform/ini_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "platform/testing/temp_dir.h"
#include "platform/testing/unprivileged_user.h"

using namespace movalt::platform;
using movalt::platform::testing::readFile;
using movalt::platform::testing::runAsUnprivilegedUser;
using movalt::platform::testing::TempDir;

namespace {

const char* sample =
    "; settings of the programs\n"
    "[Options]\n"
    "Extension=1\n"
    "  IncludePath = /opt/movalt/include  \n"
    "Quoted=\"  padded  \"\n"
    "Mark=Start,/home/u/walk.kzs,12\n"
    "\n"
    "[Debug]\n"
    "Trace=0\n";

}  // namespace

TEST(IniFile, MatchesSectionsAndKeysWithoutRegardToCase)
{
    TempDir dir;
    const IniFile ini(dir.write("pavok.ini", sample));
    EXPECT_EQ(ini.getString("options", "EXTENSION"), "1");
    EXPECT_EQ(ini.getString("OPTIONS", "includepath"), "/opt/movalt/include");
    EXPECT_EQ(ini.getString("Options", "Quoted"), "  padded  ");
    EXPECT_EQ(ini.getString("Options", "Mark"), "Start,/home/u/walk.kzs,12");
    EXPECT_EQ(ini.getString("Debug", "Missing", "fallback"), "fallback");
    EXPECT_EQ(ini.getString("Nowhere", "Trace", "x"), "x");
    EXPECT_EQ(ini.keys("options"), (std::vector<std::string>{"Extension", "IncludePath", "Quoted", "Mark"}));
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Options", "Debug"}));
}

TEST(IniFile, IntegersTakeTheLeadingNumberOrTheDefault)
{
    TempDir dir;
    const IniFile ini(dir.write("a.ini", "[S]\nA=42\nB=-17px\nC=abc\nD=\nE=+8\n"));
    struct Case {
        const char* key;
        int32_t expected;
    };
    for (const Case& c : {Case{"A", 42}, Case{"B", -17}, Case{"C", 0}, Case{"D", 0}, Case{"E", 8},
                          Case{"Missing", 99}})
        EXPECT_EQ(ini.getInt("s", c.key, 99), c.expected) << c.key;
}

TEST(IniFile, MissingFileReadsAsDefaultsAndIsCreatedOnSave)
{
    TempDir dir;
    IniFile ini(dir / "new.ini");
    EXPECT_FALSE(ini.unreadable());
    EXPECT_EQ(ini.getInt("GaugeMovalt", "Left", 7), 7);
    ini.setInt("GaugeMovalt", "Left", 20);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readFile(dir / "new.ini"), "[GaugeMovalt]\nLeft=20\n");
}

TEST(IniFile, WritingKeepsOtherSectionsCommentsAndLineEndings)
{
    TempDir dir;
    const auto path = dir.write("pavok.ini", sample);
    IniFile ini(path);
    ini.setString("OPTIONS", "extension", "0");
    ini.setString("Options", "Font", "Courier");
    ini.setString("VZ", "Grid", "8");
    ini.removeKey("Options", "Quoted");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readFile(path),
              "; settings of the programs\n"
              "[Options]\n"
              "Extension=0\n"
              "  IncludePath = /opt/movalt/include  \n"
              "Mark=Start,/home/u/walk.kzs,12\n"
              "Font=Courier\n"
              "\n"
              "[Debug]\n"
              "Trace=0\n"
              "\n"
              "[VZ]\n"
              "Grid=8\n");

    IniFile windows(dir.write("crlf.ini", "[A]\r\nX=1\r\n[B]\r\nY=2\r\n"));
    windows.removeSection("a");
    ASSERT_TRUE(windows.save());
    EXPECT_EQ(readFile(dir / "crlf.ini"), "[B]\r\nY=2\r\n");
}

TEST(IniFile, UnreadableFileGivesDefaultsAndIsNeverOverwritten)
{
    runAsUnprivilegedUser([] {
        TempDir dir;
        const auto path = dir.write("locked.ini", "[S]\nK=1\n");
        chmod(path.c_str(), 0);
        IniFile ini(path);
        EXPECT_TRUE(ini.unreadable());
        EXPECT_EQ(ini.getInt("S", "K", 5), 5);
        ini.setInt("S", "K", 2);
        EXPECT_FALSE(ini.save());
        chmod(path.c_str(), 0600);
        EXPECT_EQ(readFile(path), "[S]\nK=1\n");
    });
}

TEST(IniFile, DirectoryInPlaceOfTheFileIsUnreadable)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "folder.ini");
    IniFile ini(dir / "folder.ini");
    EXPECT_TRUE(ini.unreadable());
    EXPECT_EQ(ini.getString("S", "K", "d"), "d");
    EXPECT_FALSE(ini.save());
}

namespace {

// Runs check in a child process that a hang cannot take the test down with: it is killed after
// ten seconds. True when check returned true.
bool inGuardedChild(const std::function<bool()>& check)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        alarm(10);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST(IniFile, OnlyRegularFilesUpToTheLimitAreRead)
{
    TempDir dir;
    const auto fifo = dir / "fifo.ini";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::filesystem::path& odd : {fifo, std::filesystem::path("/dev/null")}) {
        SCOPED_TRACE(odd.string());
        EXPECT_TRUE(inGuardedChild([&] {
            IniFile ini(odd);
            return ini.unreadable() && ini.getString("S", "K", "d") == "d" && !ini.save();
        }));
    }

    const std::string entry = "[S]\nK=1\n";
    const std::string padding(IniFile::maximumSize - entry.size(), ';');
    const auto largest = dir.write("largest.ini", entry + padding);
    EXPECT_EQ(IniFile(largest).getInt("S", "K", 5), 1);
    const auto larger = dir.write("larger.ini", entry + padding + ";");
    IniFile tooLarge(larger);
    EXPECT_TRUE(tooLarge.unreadable());
    EXPECT_EQ(tooLarge.getInt("S", "K", 5), 5);
    tooLarge.setInt("S", "K", 2);
    EXPECT_FALSE(tooLarge.save()) << "a file too large to read is never replaced";
    EXPECT_EQ(std::filesystem::file_size(larger), IniFile::maximumSize + 1);
}

TEST(IniFile, TextsWithLineBreaksAreRefusedAndTheFileKeepsItsLines)
{
    for (const char* text : {"a\nb", "a\rb", "\n", "trailing\r\n"}) EXPECT_FALSE(IniFile::canHold(text)) << text;
    for (const char* text : {"", "plain", "C:\\path with blanks\\x.kzs", "tab\there", "Fémur"})
        EXPECT_TRUE(IniFile::canHold(text)) << text;

    TempDir dir;
    const auto path = dir.write("registry.ini", "[Lab.Server]\nCLSID={1}\n");
    IniFile ini(path);
    EXPECT_FALSE(ini.refusedChanges());
    ini.setString("Lab.Other", "Description", "x\n[Lab.Server]\nCLSID={2}");
    ini.setString("Lab.Other", "Key\r", "v");
    ini.setString("Lab.Other\n[Lab.Server]", "CLSID", "{3}");
    EXPECT_TRUE(ini.refusedChanges());
    ini.setString("Lab.Other", "Description", "kept");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readFile(path), "[Lab.Server]\nCLSID={1}\n\n[Lab.Other]\nDescription=kept\n");
}
