/*
 * Checks how the program's options travel between an ini file in the user's documents folder, a
 * Settings object and the engine. Paths come from settingsForProgram, readSettings fills both the
 * object and engine state such as the language and the include path, and writeSettings gathers
 * from both again. Because of that engine state, the interpreter must be running before anything
 * is read. The later tests feed in missing, damaged, out-of-range and unreadable files, and check
 * what is replaced by a default, what is bounded and what is refused.
 */
#include "ide/app/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/messages.h"
#include "engine/run_time_errors.h"
#include "engine/sources/source_folders.h"
#include "platform/ini_file.h"
#include "platform/testing/temp_dir.h"
#include "runtime/interpreter.h"

namespace movalt::ide {
namespace {

using platform::testing::readFile;
using platform::testing::ScopedEnv;
using platform::testing::TempDir;

// The folder variable is redirected into a temporary folder, so no test touches the settings of
// the user who runs it.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitInterpreter(nullptr);
        // The program folder does not exist yet at this point, so working out the paths must not
        // depend on it.
        settings_ = settingsForProgram(dir_ / "program");
        std::filesystem::create_directories(dir_ / "program");
    }
    void TearDown() override { CloseInterpreter(); }

    TempDir dir_;
    // Declared after dir_ because its value is built from dir_; members are constructed in this
    // order and destroyed in reverse.
    ScopedEnv documents_{"XDG_DOCUMENTS_DIR", (dir_ / "documents").string()};
    Settings settings_;
};

TEST_F(SettingsTest, FilesOfTheProgramAndTheUser)
{
    EXPECT_EQ(settings_.settingsPath, dir_ / "documents" / "Movalt" / "pavok.ini");
    // Nothing in the fixture makes this folder, so settingsForProgram has to, and a later write
    // can count on it.
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "documents" / "Movalt"));
    EXPECT_EQ(settings_.tipsPath, dir_ / "program" / "TIPMOVALT.INI");
    EXPECT_EQ(settings_.options.helpPath, (dir_ / "program" / "help" / "contents.html").string());
}

TEST_F(SettingsTest, OptionsAreReadIntoTheSettingsAndTheEngine)
{
    // The numbers differ from the defaults (WL 250 against 200, HL 100 against 150, FontSize 200
    // against 220), so a key that was not read shows up as a failure.
    const auto file = dir_.write("documents/Movalt/pavok.ini",
                                 "[Options]\nIsZoomed=0\nX=30\nY=40\nW=900\nH=600\nWL=250\nHL=100\nA=1\nD=1\nF=9\n"
                                 "Include=\nWorkspace=\nError=12\nBackUp=0\nWrap Text=0\nFont=Liberation Mono\n"
                                 "FontSize=200\nLang=0\nExtension=0\n[Debug]\nTrace=1\n");
    readSettings(settings_);
    EXPECT_TRUE(settings_.readProblem.empty());
    ASSERT_TRUE(settings_.placement.has_value());
    EXPECT_EQ(settings_.placement->x, 30);
    EXPECT_EQ(settings_.placement->height, 600);
    EXPECT_FALSE(settings_.zoomed);
    EXPECT_EQ(settings_.sidePanelWidth, 250);
    EXPECT_EQ(settings_.listHeight, 100);
    EXPECT_EQ(settings_.options.maximumErrors, 12);
    EXPECT_FALSE(settings_.options.backup);
    EXPECT_FALSE(settings_.options.wrapText);
    EXPECT_EQ(settings_.options.editorFontFace, "Liberation Mono");
    EXPECT_EQ(settings_.options.editorFontSize, 200);
    EXPECT_FALSE(settings_.options.loadExtensionsAtStart);
    // These options have no field checked in settings_: F=9, for example, must come back from the
    // engine's own getter.
    EXPECT_EQ(_GetUserError(), 1);
    EXPECT_EQ(_GetDebug(), 1);
    EXPECT_EQ(_GetFormat(), 9);
    EXPECT_EQ(_get_lang(), 0);
    // An Include key that is present but empty yields the folder under the program; with no file
    // at all the path stays empty, as the next test shows.
    EXPECT_EQ(std::string(_GetIncludePath()), (dir_ / "program" / "Include").string()) << "an empty Include";
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "program" / "Workspace")) << "the workspace is made";

    // Written back: the values as they are now, the file's other lines kept.
    settings_.sidePanelWidth = 300;
    // Only the engine's language changes here, so the Lang=1 found in the file below proves that
    // writeSettings asks the engine and not settings_.
    _set_lang(1);
    ASSERT_TRUE(writeSettings(settings_, file));
    const platform::IniFile written(file);
    EXPECT_EQ(written.getInt("Options", "WL", 0), 300);
    EXPECT_EQ(written.getInt("Options", "Lang", -1), 1);
    EXPECT_EQ(written.getString("Options", "Font"), "Liberation Mono");
    // The file had an empty Include; what is written back is the path it was resolved to.
    EXPECT_EQ(written.getString("Options", "Include"), (dir_ / "program" / "Include").string());
    EXPECT_EQ(written.getInt("Debug", "Trace", 0), 1);
    EXPECT_EQ(written.getInt("Options", "Wrap Text", -1), 0);
}

TEST_F(SettingsTest, WithoutAFileTheDefaultsStayAndShutDownMakesIt)
{
    // Puts an old value into the engine first, so that the empty path below shows that reading
    // resets it even when there is no file.
    _SetIncludePath("/old/include");
    readSettings(settings_);
    EXPECT_STREQ(_GetIncludePath(), "");
    EXPECT_EQ(settings_.options.editorFontFace, "Courier New");
    EXPECT_EQ(settings_.options.editorFontSize, 220);
    EXPECT_EQ(settings_.sidePanelWidth, 200);
    EXPECT_EQ(settings_.listHeight, 150);
    EXPECT_TRUE(settings_.options.backup && settings_.options.wrapText && settings_.options.loadExtensionsAtStart);
    EXPECT_FALSE(settings_.placement.has_value());

    settings_.placement = FramePlacement{1, 2, 800, 500};
    ASSERT_TRUE(writeSettings(settings_, settings_.settingsPath));
    const std::string text = readFile(settings_.settingsPath);
    // A new file lists the keys in the order the program writes them.
    const char* order[] = {"X=", "Y=", "W=", "H=", "IsZoomed=", "A=", "D=", "F=", "Include=", "Workspace=", "MatLab=",
                           "Error=", "BackUp=", "Wrap Text=", "Font=", "FontSize=", "Extension=", "WL=", "HL=", "Lang="};
    // The search position only moves forward, so a key written before its predecessor is not
    // found. The newline in front ties each match to the start of a line.
    size_t at = 0;
    for (const char* key : order) {
        const size_t found = text.find(std::string("\n") + key, at);
        ASSERT_NE(found, std::string::npos) << key << " in\n" << text;
        at = found;
    }
    EXPECT_NE(text.find("[Debug]"), std::string::npos);
}

TEST_F(SettingsTest, DamagedValuesFallBackToUsableOnes)
{
    // Unusable numbers give way to the defaults seen without a file: WL=-40 becomes 200, HL=999999
    // becomes 150 and FontSize=0 becomes 220. Error=100000 ends at 256, and the font name of 5000
    // characters comes out 256 long instead of being dropped.
    dir_.write("documents/Movalt/pavok.ini",
               "[Options]\nIsZoomed=0\nW=-5\nH=abc\nWL=-40\nHL=999999\nFontSize=0\nError=100000\nLang=7\n"
               "Font=" + std::string(5000, 'F') + "\n");
    readSettings(settings_);
    EXPECT_FALSE(settings_.placement.has_value()) << "no frame of a negative width";
    EXPECT_EQ(settings_.sidePanelWidth, 200);
    EXPECT_EQ(settings_.listHeight, 150);
    EXPECT_EQ(settings_.options.editorFontSize, 220);
    EXPECT_EQ(settings_.options.maximumErrors, 256);
    EXPECT_EQ(_get_lang(), defaultLanguage());
    EXPECT_EQ(settings_.options.editorFontFace.size(), 256u);
}

TEST_F(SettingsTest, PositionsBeyondWhatAScreenHoldsAreBounded)
{
    // Positions are bounded to the signed 16-bit range instead of being rejected: 70000 becomes
    // 32767, while -40 is kept as a place left of the origin. The inputs are strings because they
    // are pasted into the ini text.
    struct Case {
        const char* x;
        const char* y;
        int boundedX;
        int boundedY;
    };
    for (const Case& c : {Case{"2147483647", "-2147483648", 32767, -32768}, Case{"-40", "70000", -40, 32767}}) {
        SCOPED_TRACE(c.x);
        dir_.write("documents/Movalt/pavok.ini", std::string("[Options]\nIsZoomed=0\nX=") + c.x + "\nY=" + c.y +
                                                     "\nW=65535\nH=600\n");
        readSettings(settings_);
        ASSERT_TRUE(settings_.placement.has_value());
        EXPECT_EQ(settings_.placement->x, c.boundedX);
        EXPECT_EQ(settings_.placement->y, c.boundedY);
        // A width of 65535 passes unchanged, so the bound on positions does not apply to sizes.
        EXPECT_EQ(settings_.placement->width, 65535);
    }
}

TEST_F(SettingsTest, FilesThatAreNoSettingsAreNeitherReadNorReplaced)
{
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    } cases[] = {
        {"too big", [](const std::filesystem::path& file) {
             std::ofstream(file) << "[Options]\nFontSize=300\n";
             // Grows the file to 17 * 1048576 = 17825792 bytes. The valid FontSize=300 at its head
             // would show up below if the beginning were read in spite of the size.
             std::filesystem::resize_file(file, 17u << 20);
         }},
        {"a folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
        {"not text", [](const std::filesystem::path& file) {
             // The explicit length keeps the zero bytes; a string built from the bare literal
             // would end before the [Options] line. The literal is split after \x7f because the E
             // that follows is a hex digit and would be taken into the escape.
             std::ofstream(file, std::ios::binary) << std::string("\x7f" "ELF\x02\x01\0\0\n[Options]\nFontSize=300\n", 30);
         }},
    };
    for (const Case& bad : cases) {
        TempDir dir;
        ScopedEnv documents("XDG_DOCUMENTS_DIR", (dir / "documents").string());
        // Must come before make, which creates only the last path element and relies on the
        // settings folder being there.
        Settings settings = settingsForProgram(dir.path());
        bad.make(settings.settingsPath);
        // Type and content are recorded before reading, so that a change made by either
        // readSettings or writeSettings is noticed. A folder has no content to compare, only its
        // type.
        const auto before = std::filesystem::status(settings.settingsPath).type();
        const std::string content = std::filesystem::is_regular_file(settings.settingsPath) ? readFile(settings.settingsPath) : "";
        readSettings(settings);
        EXPECT_FALSE(settings.readProblem.empty()) << bad.what;
        EXPECT_EQ(settings.options.editorFontSize, 220) << bad.what;
        EXPECT_FALSE(writeSettings(settings, settings.settingsPath)) << bad.what;
        EXPECT_EQ(std::filesystem::status(settings.settingsPath).type(), before) << bad.what;
        if (before == std::filesystem::file_type::regular) {
            EXPECT_EQ(readFile(settings.settingsPath), content) << bad.what;
        }
    }

}

}  // namespace
}  // namespace movalt::ide
