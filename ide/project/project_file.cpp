/*
 * Reads and writes project files, which are INI files with an Options section and one section per
 * window, named by its caption. Loading checks the file, closes the open windows, then takes over
 * the settings, reopens the documents, restores their placements and fills the engine's lists of
 * bookmarks, breakpoints and spies. Saving collects the same state into an IniFile and writes it
 * in one step at the end. Lists are stored as a count key and numbered entries, so the key names
 * and numbering of the reading and writing functions must stay in step.
 */
#include "ide/project/project_file.h"

#include <algorithm>
#include <limits>

#include "engine/debugger/mark_list.h"
#include "ide/project/settings_text_check.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "platform/window_geometry.h"

namespace movalt::ide {

namespace {

// This names the section, not the settings, which is why loadProject and saveProject call their
// parameter ideOptions. In projectSavePath the parameter hides this constant.
constexpr const char* options = "Options";

// The number follows the key directly: "FILE " and 0 give "FILE 0", with the space coming from the
// key.
std::string numbered(const char* key, size_t n) { return key + std::to_string(n); }

// A count read from the file, bounded by what the file can hold: a count of two billion entries
// in a small file must not make loading walk two billion keys.
size_t countOf(const platform::IniFile& project, const char* key, size_t limit)
{
    // A negative count must be caught before the cast, which would turn it into a huge size_t.
    // With a limit of 40, a count of 5 stays 5, 1000 becomes 40 and -1 becomes 0.
    const int32_t count = project.getInt(options, key, 0);
    return count <= 0 ? 0 : std::min(static_cast<size_t>(count), limit);
}

// Each list entry needs a key of its own, so the number of keys in all sections is an upper bound
// for any list in the file.
size_t entryLimit(const platform::IniFile& project)
{
    size_t keys = 0;
    for (const auto& section : project.sections())
        keys += project.keys(section).size();
    return keys;
}

// Takes value when it lies in [low, high], else keeps the current one.
void setInRange(int32_t& setting, int32_t value, int32_t low, int32_t high)
{
    if (value >= low && value <= high)
        setting = value;
}

// Anything but 0 and 1 keeps the current flag, so a 2 does not count as true.
void setFlag(bool& setting, int32_t value)
{
    if (value == 0 || value == 1)
        setting = value == 1;
}

// The keys besides the tool root, which comes first since it starts the paths again.
void readCppSettings(const platform::IniFile& project, CppSettings& cpp)
{
    // The current value is the fallback for each key, so a key absent from the file changes
    // nothing. A number outside its range does the same: an alignment of 9 leaves the present one.
    cpp.includePath = project.getString(options, "BCCInclude", cpp.includePath);
    cpp.libraryPath = project.getString(options, "BCCLib", cpp.libraryPath);
    cpp.intermediateFolder = project.getString(options, "BCCObj", cpp.intermediateFolder);
    cpp.finalFolder = project.getString(options, "BCCFinal", cpp.finalFolder);
    cpp.define = project.getString(options, "BCCDefine", cpp.define);
    setInRange(cpp.instructionSet, project.getInt(options, "BCCInstuction", cpp.instructionSet), 3, 6);
    setInRange(cpp.alignment, project.getInt(options, "BCCAlignment", cpp.alignment), 1, 5);
    setInRange(cpp.target, project.getInt(options, "BCCTarget", cpp.target), 0, 5);
    setInRange(cpp.buildType, project.getInt(options, "BCCDynamic", cpp.buildType), 0, 3);
    setFlag(cpp.incrementalLinker, project.getInt(options, "BCCILink", cpp.incrementalLinker));
    cpp.wxPath = project.getString(options, "wxPath", cpp.wxPath);
    setFlag(cpp.wxUse, project.getInt(options, "wxUse", cpp.wxUse));
    setInRange(cpp.wxType, project.getInt(options, "wxType", cpp.wxType), 0, 3);
    setFlag(cpp.wxMono, project.getInt(options, "wxMono", cpp.wxMono));
}

// The keys must match those in readCppSettings letter for letter, except BCC, which loadProject
// reads itself. The flags go out as 0 or 1, the two values that setFlag accepts.
void writeCppSettings(platform::IniFile& project, const CppSettings& cpp)
{
    project.setString(options, "BCC", cpp.toolRoot);
    project.setString(options, "BCCInclude", cpp.includePath);
    project.setString(options, "BCCLib", cpp.libraryPath);
    project.setInt(options, "BCCInstuction", cpp.instructionSet);
    project.setInt(options, "BCCAlignment", cpp.alignment);
    project.setString(options, "BCCObj", cpp.intermediateFolder);
    project.setString(options, "BCCFinal", cpp.finalFolder);
    project.setString(options, "BCCDefine", cpp.define);
    project.setInt(options, "BCCTarget", cpp.target);
    project.setInt(options, "BCCDynamic", cpp.buildType);
    project.setInt(options, "BCCILink", cpp.incrementalLinker);
    project.setString(options, "wxPath", cpp.wxPath);
    project.setInt(options, "wxUse", cpp.wxUse);
    project.setInt(options, "wxType", cpp.wxType);
    project.setInt(options, "wxMono", cpp.wxMono);
}

// Fills a debugger list from "<countKey>" and "<itemKey>0".., returning whether it had entries.
template <typename Add>
bool readList(const platform::IniFile& project, const char* countKey, const char* itemKey, size_t limit, Add add)
{
    // Empty or absent entries are skipped but still count for the result, which tells only whether
    // the bounded count was above zero.
    const size_t count = countOf(project, countKey, limit);
    for (size_t i = 0; i < count; ++i) {
        const std::string item = project.getString(options, numbered(itemKey, i));
        if (!item.empty())
            add(item);
    }
    return count != 0;
}

void writeList(platform::IniFile& project, const char* countKey, const char* itemKey, const TMarkList* list)
{
    // A list that does not exist leaves its keys in the project untouched, whereas an empty list
    // writes a count of 0.
    if (!list)
        return;
    project.setInt(options, countKey, list->GetCount());
    for (int i = 0; i < list->GetCount(); ++i) {
        // Room for 260 characters and the terminating null.
        char item[261];
        if (list->GetItem(item, sizeof item, i))
            project.setString(options, numbered(itemKey, static_cast<size_t>(i)), item);
    }
}

}  // namespace

// Only the file name without folder and extension is shown: /work/demo.kzp gives "Movalt -
// [demo]".
std::string projectCaption(const std::filesystem::path& project)
{
    return "Movalt - [" + project.stem().string() + "]";
}

WindowPlacement readPlacement(const platform::IniFile& project, const std::string& caption,
                              const WindowPlacement& defaults)
{
    // Position, size and line fall back on the defaults when their keys are absent. The zoomed and
    // iconic states fall back on false, and the list of added files is always rebuilt from the
    // file.
    WindowPlacement placement = defaults;
    placement.zoomed = project.getInt(caption, "IsZoomed", 0) != 0;
    placement.iconic = project.getInt(caption, "IsIconic", 0) != 0;
    placement.x = platform::boundedWindowPosition(project.getInt(caption, "X", defaults.x));
    placement.y = platform::boundedWindowPosition(project.getInt(caption, "Y", defaults.y));
    placement.width = platform::boundedWindowSize(project.getInt(caption, "W", defaults.width));
    placement.height = platform::boundedWindowSize(project.getInt(caption, "H", defaults.height));
    // The editor counts lines from 1: the line after the last that an int holds is never asked for.
    placement.line = std::clamp(project.getInt(caption, "Line", defaults.line), 0, std::numeric_limits<int32_t>::max() - 1);
    placement.addedFiles.clear();
    const int32_t added = project.getInt(caption, "AddFiles", 0);
    // The section cannot name more files than it has keys, so AddFiles=1000 in a section of 12
    // keys tries only File_1 to File_12. The test for a positive count comes first in the loop,
    // before the cast to size_t.
    const size_t limit = project.keys(caption).size();
    for (size_t i = 1; added > 0 && i <= std::min(static_cast<size_t>(added), limit); ++i) {
        std::string file = project.getString(caption, "File_" + std::to_string(i));
        if (!file.empty())
            placement.addedFiles.push_back(std::move(file));
    }
    return placement;
}

void writePlacement(platform::IniFile& project, const std::string& caption, const WindowPlacement& placement)
{
    project.setInt(caption, "X", placement.x);
    project.setInt(caption, "Y", placement.y);
    project.setInt(caption, "W", placement.width);
    project.setInt(caption, "H", placement.height);
    project.setInt(caption, "IsZoomed", placement.zoomed);
    project.setInt(caption, "IsIconic", placement.iconic);
    // The message window keeps only where it is.
    if (caption == messageWindowCaption)
        return;
    project.setInt(caption, "Line", placement.line);
    // The names are numbered from 1, unlike the lists in the Options section, which start at 0;
    // readPlacement relies on this.
    project.setInt(caption, "AddFiles", static_cast<int32_t>(placement.addedFiles.size()));
    for (size_t i = 0; i < placement.addedFiles.size(); ++i)
        project.setString(caption, "File_" + std::to_string(i + 1), placement.addedFiles[i]);
}

// Returns an error text only for a file that fails the check or cannot be read. A path that is
// empty or does not exist, and windows that do not close, end the loading with an empty text and
// the options unchanged.
std::string loadProject(std::string path, IdeOptions& ideOptions, ProjectWindows& windows)
{
    path = platform::unquotedPath(std::move(path));
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error))
        return {};
    // Everything is checked before the windows close, so a bad file costs the user nothing.
    if (std::string problem = settingsFileProblem(path); !problem.empty())
        return problem;
    const platform::IniFile project(path);
    if (project.unreadable())
        return "\"" + path + "\" cannot be read.";
    // From here on the old windows are gone and the options begin to change, so a new check that
    // can refuse the file belongs above this line.
    if (!windows.closeAll())
        return {};

    ideOptions.currentProjectPath = path;
    windows.setCaption(projectCaption(path));
    ideOptions.matLabPath = project.getString(options, "MatLab", ideOptions.matLabPath);
    // The tool root is handled before the other C++ settings, so whatever paths setToolRoot leaves
    // in them become the fallbacks for readCppSettings.
    windows.setToolRoot(ideOptions.cpp, project.getString(options, "BCC", ideOptions.cpp.toolRoot));
    readCppSettings(project, ideOptions.cpp);

    const size_t limit = entryLimit(project);
    const size_t fileCount = countOf(project, "FileCount", limit);
    for (size_t i = 0; i < fileCount; ++i) {
        // A document that has since been moved or deleted is passed over, and loading goes on with
        // the next entry.
        const std::string entry = project.getString(options, numbered("FILE ", i));
        if (entry == messageWindowCaption) {
            windows.showMessageWindow();
            continue;
        }
        // Only a document's full path names a file; a relative caption ("Untitled", an output
        // window) would open whatever file of that name the current folder happens to hold.
        const std::filesystem::path file(entry);
        if (file.is_absolute() && std::filesystem::is_regular_file(file, error))
            windows.openDocument(file);
    }
    // Placements are looked up for the windows that are really open now, not for the entries in
    // the file. The present placement of each serves as the default, so a window without a section
    // keeps its position, size and line.
    if (fileCount != 0) {
        for (const auto& caption : windows.captions()) {
            const auto current = windows.placement(caption);
            if (current && !caption.empty())
                windows.restorePlacement(caption, readPlacement(project, caption, *current));
        }
    }

    if (TMarkList* bookmarks = _GetBookMarks()) {
        // The marks of the previous project are removed first, even if the new file lists none.
        // This view is shown in either case, while the breakpoint and spy views appear only when
        // their count is above zero.
        bookmarks->Clear();
        readList(project, "BookMarks", "BookMark", limit, [&](const std::string& item) { bookmarks->AddString(item.c_str()); });
        windows.showView(242);
    }
    if (TMarkList* breakpoints = _GetBreakPoints()) {
        breakpoints->Clear();
        if (readList(project, "BreakPoints", "BreakPoint", limit,
                     [&](const std::string& item) { breakpoints->AddString(item.c_str()); }))
            windows.showView(237);
    }
    // Runs after the documents are open and the breakpoint list holds the new project's entries,
    // and also when that list is empty.
    windows.markBreakpoints();
    // The list may not exist yet, and the lambda below uses the pointer without a check. Each spy
    // is cut to its first 80 bytes before it is added.
    if (!_GetSpyList())
        _InitSpyList();
    if (readList(project, "NbSpies", "Spy", limit,
                 [&](const std::string& item) { _GetSpyList()->AddVariable(item.substr(0, 80).c_str()); }))
        windows.showView(260);

    const std::string active = project.getString(options, "Active");
    // The saved name is matched without regard to case, but activate gets the caption as the
    // window spells it. If no window matches, the active one stays.
    if (!active.empty()) {
        for (const auto& caption : windows.captions())
            if (platform::equalsNoCase(caption, active)) {
                windows.activate(caption);
                break;
            }
    }
    ideOptions.masterFile = project.getString(options, "Master", ideOptions.masterFile);
    windows.showView(281);
    return {};
}

std::string saveProject(const std::filesystem::path& path, IdeOptions& ideOptions, const ProjectWindows& windows)
{
    // The existing file is checked first, so a file that fails the check is not written over.
    if (std::string problem = settingsFileProblem(path); !problem.empty())
        return problem + " The project was not saved.";
    platform::IniFile project(path);
    writeCppSettings(project, ideOptions.cpp);

    const auto captions = windows.captions();
    // The caption is listed even if the window reports no placement, so the FILE numbers run
    // without gaps up to FileCount.
    for (size_t n = 0; n < captions.size(); ++n) {
        if (const auto placement = windows.placement(captions[n]))
            writePlacement(project, captions[n], *placement);
        project.setString(options, numbered("FILE ", n), captions[n]);
    }
    project.setInt(options, "FileCount", static_cast<int32_t>(captions.size()));
    project.setString(options, "Active", windows.activeCaption());
    writeList(project, "BookMarks", "BookMark", _GetBookMarks());
    writeList(project, "BreakPoints", "BreakPoint", _GetBreakPoints());
    const TMarkList* spies = _GetSpyList();
    // writeList does nothing for a missing list, so the count is set here: without a spy list it
    // becomes 0, and spies from an earlier save are not loaded again.
    project.setInt(options, "NbSpies", spies ? spies->GetCount() : 0);
    writeList(project, "NbSpies", "Spy", spies);
    project.setString(options, "Master", ideOptions.masterFile);

    // Asked before save(), so a project with a refused entry is not written at all rather than
    // written without it.
    if (project.refusedChanges())
        return "The project was not saved: a file name in it holds a line break, which a project file cannot keep.";
    if (!project.save())
        return "The project could not be written to \"" + path.string() + "\".";
    // The path is taken over only after a successful write; a failed save under a new name leaves
    // the earlier project current.
    ideOptions.currentProjectPath = path.string();
    return {};
}

// An empty result makes saveProjectCommand ask for a name. That happens without a current project
// and for a file with another extension: demo.KZP is returned, demo.ini is not.
std::filesystem::path projectSavePath(const IdeOptions& options)
{
    const std::filesystem::path current(options.currentProjectPath);
    if (current.empty() || !platform::equalsNoCase(current.extension().string(), ".kzp"))
        return {};
    return current;
}

}  // namespace movalt::ide
