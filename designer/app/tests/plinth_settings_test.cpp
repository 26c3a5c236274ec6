/*
 * Checks how the designer's settings are read from and written to an ini file, and which language
 * a user starts with. Loading takes a fallback language and fills in defaults for missing keys, so
 * an empty file already gives usable settings. Saving goes in two steps: the settings fill the ini
 * object, then the ini object writes itself to disk.
 */
#include "designer/app/plinth_settings.h"
#include "platform/ini_file.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

namespace movalt::designer {
namespace {

using platform::testing::TempDir;

TEST(PlinthSettings, DefaultsZoomAndRoundTrip)
{
    TempDir folder;
    platform::IniFile ini(folder.path() / "pavok.ini");
    PlinthSettings absent = PlinthSettings::load(ini, Language::French);
    // Nothing is stored yet, so the main window has no place at all, while the dialog gets a
    // default one. The language is the fallback passed to load.
    EXPECT_FALSE(absent.mainWindow);
    EXPECT_EQ(absent.dialog, (DesignRect{100, 50, 300, 200}));
    EXPECT_EQ(absent.language, Language::French);
    EXPECT_EQ(absent.animate, 100);

    absent.mainWindow = DesignRect{5, 6, 700, 500};
    absent.dialog = {30, 40, 320, 240};
    absent.language = Language::English;
    absent.save(ini);
    // The settings' own save changes the ini object in memory; this call puts it on disk, where
    // the fresh IniFile below finds it.
    ASSERT_TRUE(ini.save());
    const PlinthSettings again = PlinthSettings::load(platform::IniFile(ini.path()), Language::French);
    EXPECT_EQ(again.mainWindow, (DesignRect{5, 6, 700, 500}));
    EXPECT_EQ(again.dialog, (DesignRect{30, 40, 320, 240}));
    // The fallback is French again, so English can come from the file only.
    EXPECT_EQ(again.language, Language::English);

    // A maximised window keeps no place of its own.
    ini.setInt("vz", "iszoomed", 1);
    const PlinthSettings zoomed = PlinthSettings::load(ini, Language::French);
    EXPECT_TRUE(zoomed.zoomed);
    EXPECT_FALSE(zoomed.mainWindow);
}

TEST(PlinthSettings, PositionsAndSizesAreBoundedWhereTheyAreRead)
{
    TempDir folder;
    platform::IniFile ini(folder.path() / "pavok.ini");
    for (const char* key : {"X", "DialX"}) ini.setInt("VZ", key, 2147483647);
    // The lowest 32-bit integer is spelt as a subtraction because 2147483648 does not fit an int.
    for (const char* key : {"Y", "DialY", "H", "DialH"}) ini.setInt("VZ", key, -2147483647 - 1);
    for (const char* key : {"W", "DialW"}) ini.setInt("VZ", key, 2147483647);
    const PlinthSettings read = PlinthSettings::load(ini, Language::French);
    ASSERT_TRUE(read.mainWindow);
    // Positions are held to -32768 through 32767 and sizes to 0 through 65535, so the largest X
    // becomes 32767, the lowest Y -32768, the largest width 65535 and a negative height 0.
    EXPECT_EQ(read.mainWindow, (DesignRect{32767, -32768, 65535, 0}));
    EXPECT_EQ(read.dialog, (DesignRect{32767, -32768, 65535, 0}));
}

TEST(PlinthSettings, LanguageFromTheUsersLanguage)
{
    // In a Windows language id the low ten bits name the language and the rest the region. 0x140C
    // shares the value 0x0C with the four French cases but gives English, so the choice rests on
    // the whole id and not on the language bits alone.
    const std::pair<uint16_t, Language> cases[] = {
        {0x040C, Language::French}, {0x080C, Language::French}, {0x0C0C, Language::French},
        {0x100C, Language::French}, {0x140C, Language::English}, {0x0407, Language::English},
        {0x0409, Language::English},
    };
    for (const auto& [langId, language] : cases) EXPECT_EQ(defaultLanguage(langId), language) << langId;
}

}  // namespace
}  // namespace movalt::designer
