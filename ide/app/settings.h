#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "ide/project/ide_options.h"

namespace movalt::ide {

// Where the frame sat when the settings were last written: outer position and size in pixels.
struct FramePlacement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// What the development environment keeps once per process: its folders and files, the options
// that dialogs and projects change, and the rest of [Options] in pavok.ini. Windows receive it and
// never open the settings file.
struct Settings {
    std::filesystem::path programFolder;
    std::filesystem::path settingsPath;
    std::filesystem::path tipsPath;
    IdeOptions options;
    int32_t sidePanelWidth = 200;  // WL, pixels
    int32_t listHeight = 150;      // HL, pixels
    bool autoRun = false;
    // The frame: maximised, and its place when it is not (none keeps the frame's first place).
    bool zoomed = false;
    std::optional<FramePlacement> placement;

    // Why the settings file was not read, for the user; empty when it was read or is absent.
    std::string readProblem;
    // False when writing would replace a file that could not be read (too big, unreadable).
    bool writable = true;
};

// The folders and files of a program in programFolder: pavok.ini in the user's documents, the
// tips and help files beside the program.
Settings settingsForProgram(const std::filesystem::path& programFolder);

// The name of the environment's single-instance socket in the user's private temporary folder.
inline constexpr const char* instanceSocketName = "One_Instance_Movalt";

// Reads [Options] (and [Debug]) of the settings file into settings and into the engine (include
// and workspace folders, check flags, number format, language). Without a file every default
// stays; a file that is too big, not text or unreadable is reported in readProblem and not
// written later.
void readSettings(Settings& settings);
// Writes [Options] and [Debug] of the settings file, keeping its other sections and comments;
// false when the file could not be written (or must not be, see Settings::writable).
bool writeSettings(const Settings& settings, const std::filesystem::path& file);

// The language of the texts when the settings say nothing: French (0) for a French user, else 1.
int defaultLanguage();

}  // namespace movalt::ide
