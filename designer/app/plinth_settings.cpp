#include "designer/app/plinth_settings.h"

#include "platform/folders.h"
#include "platform/ini_file.h"

namespace movalt::designer {

namespace {

constexpr std::string_view kSection = "VZ";

}  // namespace

PlinthFiles plinthFiles()
{
    std::filesystem::path folder = platform::configFolder();
    if (const auto documents = platform::documentsFolder()) {
        std::error_code error;
        std::filesystem::create_directories(*documents / "Movalt", error);
        if (!error) folder = *documents / "Movalt";
    }
    return {folder / "pavok.ini", folder / "vzpavok.ini"};
}

Language defaultLanguage(uint16_t langId)
{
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
    if (!settings.zoomed && ini.find(kSection, "X") && ini.find(kSection, "W")) {
        settings.mainWindow = DesignRect{ini.getInt(kSection, "X", 0), ini.getInt(kSection, "Y", 0),
                                         ini.getInt(kSection, "W", 0), ini.getInt(kSection, "H", 0)};
    }
    settings.dialog = {ini.getInt(kSection, "DialX", 100), ini.getInt(kSection, "DialY", 50),
                       ini.getInt(kSection, "DialW", 300), ini.getInt(kSection, "DialH", 200)};
    const int32_t language = ini.getInt(kSection, "Lang", fallbackLanguage == Language::French ? 0 : 1);
    settings.language = language == 0 ? Language::French : Language::English;
    settings.animate = ini.getInt(kSection, "Animate", 100);
    return settings;
}

void PlinthSettings::save(platform::IniFile& ini) const
{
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
