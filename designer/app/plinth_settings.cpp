/*
 * Finds the designer's two ini files and moves its settings between the file and a PlinthSettings.
 * load fills every field, using a default where a key is missing, and save writes the same keys
 * back, so a key or code changed in one has to change in the other. Places pass through the
 * platform's bounds on the way in only.
 */
#include "designer/app/plinth_settings.h"

#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/window_geometry.h"

namespace movalt::designer {

namespace {

constexpr std::string_view kSection = "VZ";

DesignRect windowRect(const platform::IniFile& ini, std::string_view x, std::string_view y, std::string_view w,
                      std::string_view h, DesignRect defaults)
{
    return {platform::boundedWindowPosition(ini.getInt(kSection, x, defaults.x)),
            platform::boundedWindowPosition(ini.getInt(kSection, y, defaults.y)),
            platform::boundedWindowSize(ini.getInt(kSection, w, defaults.w)),
            platform::boundedWindowSize(ini.getInt(kSection, h, defaults.h))};
}

}  // namespace

PlinthFiles plinthFiles()
{
    std::filesystem::path folder = platform::configFolder();
    if (const auto documents = platform::documentsFolder()) {
        std::error_code error;
        // create_directories reports no error for a folder that exists already, so only a real
        // failure leaves the configuration folder in use.
        std::filesystem::create_directories(*documents / "Movalt", error);
        if (!error) folder = *documents / "Movalt";
    }
    return {folder / "pavok.ini", folder / "vzpavok.ini"};
}

Language defaultLanguage(uint16_t langId)
{
    // The whole identifier is compared; one that is not listed, such as 0x0409, gives English.
    switch (langId) {
    case 0x040C:
    case 0x080C:
    case 0x0C0C:
    case 0x100C: return Language::French;
    default: return Language::English;
    }
}

PlinthSettings PlinthSettings::load(const platform::IniFile& ini, Language fallbackLanguage)
{
    PlinthSettings settings;
    settings.zoomed = ini.getInt(kSection, "IsZoomed", 0) != 0;
    // X and W stand for the whole place: without either there is none, while a missing Y or H is
    // read as 0 and then bounded.
    if (!settings.zoomed && ini.find(kSection, "X") && ini.find(kSection, "W")) {
        settings.mainWindow = windowRect(ini, "X", "Y", "W", "H", {0, 0, 0, 0});
    }
    settings.dialog = windowRect(ini, "DialX", "DialY", "DialW", "DialH", {100, 50, 300, 200});
    // Lang is 0 for French, and any other number reads as English. The fallback is turned into the
    // same code, so a missing key gives the fallback language.
    const int32_t language = ini.getInt(kSection, "Lang", fallbackLanguage == Language::French ? 0 : 1);
    settings.language = language == 0 ? Language::French : Language::English;
    settings.animate = ini.getInt(kSection, "Animate", 100);
    return settings;
}

void PlinthSettings::save(platform::IniFile& ini) const
{
    // Without a place the four keys are not touched, so values already in the ini stay there; load
    // ignores them while IsZoomed is set.
    if (mainWindow) {
        ini.setInt(kSection, "X", mainWindow->x);
        ini.setInt(kSection, "Y", mainWindow->y);
        ini.setInt(kSection, "W", mainWindow->w);
        ini.setInt(kSection, "H", mainWindow->h);
    }
    ini.setInt(kSection, "DialX", dialog.x);
    ini.setInt(kSection, "DialY", dialog.y);
    ini.setInt(kSection, "DialW", dialog.w);
    ini.setInt(kSection, "DialH", dialog.h);
    ini.setInt(kSection, "IsZoomed", zoomed ? 1 : 0);
    ini.setInt(kSection, "Lang", language == Language::French ? 0 : 1);
    ini.setInt(kSection, "Animate", animate);
}

}  // namespace movalt::designer
