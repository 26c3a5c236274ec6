#pragma once

#include "designer/core/design_rect.h"
#include "designer/core/messages.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace movalt::platform {
class IniFile;
}

namespace movalt::designer {

// Where the designer keeps its settings (pavok.ini) and its recent files (vzpavok.ini): the
// folder "Movalt" in the user's documents, made when missing, else the user's configuration
// folder.
struct PlinthFiles {
    std::filesystem::path settings;
    std::filesystem::path recentFiles;
};
PlinthFiles plinthFiles();

// The name of the designer's single-instance socket in the user's private temporary folder.
inline constexpr const char* kInstanceSocketName = "One_Instance_MovaltVZ";

// The designer's language by default: French for the French of France, Belgium, Canada and
// Switzerland, English for every other language.
Language defaultLanguage(uint16_t langId);

// The designer's settings, section [VZ] of pavok.ini.
struct PlinthSettings {
    // The main window's place; none when absent or when it was maximised.
    std::optional<DesignRect> mainWindow;
    bool zoomed = false;
    // Where new and opened document windows go.
    DesignRect dialog{100, 50, 300, 200};
    Language language = Language::English;
    // The period of the animation timer, in milliseconds.
    int32_t animate = 100;

    static PlinthSettings load(const platform::IniFile& ini, Language fallbackLanguage);
    void save(platform::IniFile& ini) const;
};

}  // namespace movalt::designer
