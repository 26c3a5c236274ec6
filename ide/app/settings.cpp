/*
 * Builds the settings record for a program folder, fills it from the section [Options] of the
 * settings file and writes it back. settingsForProgram comes first, because readSettings needs the
 * paths that it sets. Reading changes two places, the record and the engine's own state (folders,
 * flags, number format, language), and writeSettings collects the values from both again. A file
 * that cannot be read turns writable off, which later stops writeSettings from replacing it.
 */
#include "ide/app/settings.h"

#include <system_error>

#include "engine/messages.h"
#include "engine/run_time_errors.h"
#include "engine/sources/source_folders.h"
#include "platform/folders.h"
#include "ide/project/settings_text_check.h"
#include "platform/ini_file.h"
#include "platform/language.h"
#include "platform/text.h"
#include "platform/window_geometry.h"
#include "runtime/debug_options.h"
#include "toolkit/help_window.h"

namespace movalt::ide {

namespace {

constexpr const char* options = "Options";
constexpr size_t maxFontFace = 256;
constexpr size_t maxPath = 260;

// Sizes that a damaged file gives fall back to the default instead of an unusable window.
int32_t sane(int32_t value, int32_t low, int32_t high, int32_t fallback)
{
    // Out of range gives the fallback, not the nearest limit: WL=4000 stays 4000, but WL=4001
    // becomes 200.
    return value >= low && value <= high ? value : fallback;
}

// A folder key, or programFolder/name when it is missing or empty.
std::string folderKey(const platform::IniFile& file, const char* key, const char* current,
                      const std::filesystem::path& programFolder, const char* name)
{
    // A missing key gives current, so a folder set earlier stays; the program's own subfolder
    // comes in when the result is empty.
    std::string value(platform::boundedText(file.getString(options, key, current), maxPath));
    if (value.empty()) value = (programFolder / name).string();
    return value;
}

}  // namespace

Settings settingsForProgram(const std::filesystem::path& programFolder)
{
    Settings settings;
    settings.programFolder = programFolder;
    settings.settingsPath = platform::settingsFilePath(programFolder);
    settings.tipsPath = programFolder / "TIPMOVALT.INI";
    // The help book that the build writes beside the programs stands in for the old help file.
    settings.options.helpPath = toolkit::helpBookContents(programFolder).string();
    return settings;
}

int defaultLanguage()
{
    return platform::isFrenchLangId(platform::userDefaultLangId()) ? 0 : 1;
}

void readSettings(Settings& settings)
{
    // Stands before the early returns, so the include path is reset even when no file is read.
    _SetIncludePath("");
    std::error_code error;
    const std::filesystem::path& path = settings.settingsPath;
    // This overload does not throw; a path that cannot be examined counts as absent, and writable
    // stays true.
    if (!std::filesystem::exists(path, error)) return;
    std::string problem = settingsFileProblem(path);
    // A file that settingsFileProblem objects to is not opened here: the IniFile gets an empty
    // path instead. The next test catches a file that passed that check but could not be loaded.
    const platform::IniFile file(problem.empty() ? path : std::filesystem::path());
    if (problem.empty() && file.unreadable()) problem = "\"" + path.string() + "\" cannot be read.";
    if (!problem.empty()) {
        settings.readProblem = problem + " The settings are the defaults and the file is left as it is.";
        settings.writable = false;
        return;
    }

    IdeOptions& o = settings.options;
    settings.zoomed = file.getInt(options, "IsZoomed", settings.zoomed ? 1 : 0) != 0;
    if (!settings.zoomed) {
        // Without an earlier placement the four defaults are 0, so a file that lacks W or H gives
        // a size of 0 and is refused below; placement then stays empty. A maximised frame skips
        // all this and keeps the placement it had.
        const FramePlacement current = settings.placement.value_or(FramePlacement{});
        const FramePlacement read{platform::boundedWindowPosition(file.getInt(options, "X", current.x)),
                                  platform::boundedWindowPosition(file.getInt(options, "Y", current.y)),
                                  file.getInt(options, "W", current.width), file.getInt(options, "H", current.height)};
        if (read.width > 0 && read.height > 0 && read.width <= 65535 && read.height <= 65535)
            settings.placement = read;
    }
    settings.sidePanelWidth = sane(file.getInt(options, "WL", settings.sidePanelWidth), 20, 4000, 200);
    settings.listHeight = sane(file.getInt(options, "HL", settings.listHeight), 20, 4000, 150);
    _SetUserError(file.getInt(options, "A", _GetUserError()));
    _SetDebug(file.getInt(options, "D", _GetDebug()));
    _SetFormat(file.getInt(options, "F", _GetFormat()));
    _SetIncludePath(folderKey(file, "Include", _GetIncludePath(), settings.programFolder, "Include").c_str());
    const std::string workspace =
        folderKey(file, "Workspace", _GetWorkspacePath(), settings.programFolder, "Workspace");
    _SetWorkspacePath(workspace.c_str());
    platform::EnsureFolder(workspace);
    o.maximumErrors = sane(file.getInt(options, "Error", o.maximumErrors), 1, 256, 256);
    o.backup = file.getInt(options, "BackUp", o.backup) != 0;
    o.wrapText = file.getInt(options, "Wrap Text", o.wrapText) != 0;
    const std::string face(platform::boundedText(file.getString(options, "Font", o.editorFontFace), maxFontFace));
    if (!face.empty()) o.editorFontFace = face;
    o.editorFontSize = sane(file.getInt(options, "FontSize", o.editorFontSize), 80, 2000, 220);
    ReadDebugOptions(path.c_str());
    // -1 stands for a missing key. A value other than 0 or 1, such as Lang=2, gives way to
    // defaultLanguage.
    const int32_t language = file.getInt(options, "Lang", -1);
    _set_lang(language == 0 || language == 1 ? language : defaultLanguage());
    o.loadExtensionsAtStart = file.getInt(options, "Extension", o.loadExtensionsAtStart) != 0;
}

bool writeSettings(const Settings& settings, const std::filesystem::path& path)
{
    // The block covers the settings file itself; the same settings can still be written to another
    // path.
    if (!settings.writable && path == settings.settingsPath) return false;
    const IdeOptions& o = settings.options;
    platform::IniFile file(path);
    // No placement is written as zeros, which readSettings refuses because the width is 0, so none
    // is still none after a round trip.
    const FramePlacement placement = settings.placement.value_or(FramePlacement{});
    file.setInt(options, "X", placement.x);
    file.setInt(options, "Y", placement.y);
    file.setInt(options, "W", placement.width);
    file.setInt(options, "H", placement.height);
    file.setInt(options, "IsZoomed", settings.zoomed ? 1 : 0);
    file.setInt(options, "A", _GetUserError());
    file.setInt(options, "D", _GetDebug());
    file.setInt(options, "F", _GetFormat());
    file.setString(options, "Include", _GetIncludePath());
    file.setString(options, "Workspace", _GetWorkspacePath());
    file.setString(options, "MatLab", o.matLabPath);
    file.setInt(options, "Error", o.maximumErrors);
    file.setInt(options, "BackUp", o.backup ? 1 : 0);
    file.setInt(options, "Wrap Text", o.wrapText ? 1 : 0);
    file.setString(options, "Font", o.editorFontFace);
    file.setInt(options, "FontSize", o.editorFontSize);
    file.setInt(options, "Extension", o.loadExtensionsAtStart ? 1 : 0);
    file.setInt(options, "WL", settings.sidePanelWidth);
    file.setInt(options, "HL", settings.listHeight);
    file.setInt(options, "Lang", _get_lang());
    // WriteDebugOptions runs once save has succeeded, so true means that both steps worked.
    return file.save() && WriteDebugOptions(path.c_str());
}

}  // namespace movalt::ide
