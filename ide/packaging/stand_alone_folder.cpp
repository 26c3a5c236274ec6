/*
 * Builds a folder in which a script runs on its own: the script is packaged, then the run-time
 * program, the libraries, the modules and the optional files are copied around the package.
 * makeStandAlone checks the folder name, the package and forlax before it creates the folder, so a
 * refusal at these steps leaves no folder behind. Every copy goes through copyReplacing, which
 * answers with a text that is empty on success. A failed required piece ends the build through
 * result.error, while a failed listed file or source only adds a line to result.failedCopies.
 */
#include "ide/packaging/stand_alone_folder.h"

#include <algorithm>

#include "engine/debugger/mark_list.h"
#include "engine/extensions/extension_manager.h"
#include "ide/packaging/folder_name.h"
#include "ide/packaging/script_package.h"

namespace movalt::ide {

namespace {

// Replaces target by a copy of source. Whatever stood at target (a link, an older file) is removed
// first, so that the copy lands in the folder and nowhere a link points.
std::string copyReplacing(const std::filesystem::path& source, const std::filesystem::path& target)
{
    // The source is checked before the target is removed, so a missing source leaves the older
    // target in place.
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error))
        return "\"" + source.string() + "\" is missing.";
    // The outcome of the removal is not looked at: copy_file without options refuses an existing
    // target, so a file that could not be removed shows up as a failed copy.
    std::filesystem::remove(target, error);
    if (!std::filesystem::copy_file(source, target, error))
        return "Unable to copy \"" + source.string() + "\" to \"" + target.string() + "\": " + error.message() + ".";
    return {};
}

// Returns an empty text when the folder stands ready, whether it was there before or is made now.
std::string makeFolder(const std::filesystem::path& folder)
{
    // The link test comes first because is_directory follows links and would accept a link to a
    // folder. Only the last part of the path is tested, so nested folders need one call for each
    // level.
    std::error_code error;
    if (std::filesystem::is_symlink(folder, error))
        return "\"" + folder.string() + "\" is a link; the program is only built in a folder of its own.";
    // create_directories returns false for a folder that already exists, so is_directory has to be
    // asked before it.
    if (std::filesystem::is_directory(folder, error) || std::filesystem::create_directories(folder, error))
        return {};
    return "Unable to create the folder \"" + folder.string() + "\".";
}

// Copies the script into Source and the files it includes into Source/include. Two included files
// of the same name would overwrite each other: the second is listed as not copied.
void copySources(const StandAloneRequest& request, const std::filesystem::path& folder, StandAloneResult& result)
{
    const auto sources = folder / "Source";
    const auto includes = sources / "include";
    // Each level is checked, so that a link planted as Source cannot take the copies elsewhere.
    for (const auto& level : {sources, includes}) {
        if (std::string error = makeFolder(level); !error.empty()) {
            result.failedCopies.push_back(error);
            return;
        }
    }
    // Holds the names taken in this call only, so a second build can still replace the files of
    // the first.
    std::vector<std::string> copiedNames;
    for (const auto& file : request.scriptFiles) {
        std::error_code error;
        // Compares the files themselves and not their paths, so the script is recognised under
        // another spelling of its path. When the comparison fails, the file counts as an included
        // one.
        const bool isScript = std::filesystem::equivalent(file, request.document, error);
        const auto target = (isScript ? sources : includes) / file.filename();
        if (!isScript) {
            const std::string name = file.filename().string();
            if (std::find(copiedNames.begin(), copiedNames.end(), name) != copiedNames.end()) {
                result.failedCopies.push_back("\"" + file.string() + "\" has the name of another included file.");
                continue;
            }
            // The name is taken before the copy is tried, so it stays taken even if that copy
            // fails.
            copiedNames.push_back(name);
        }
        if (std::string error = copyReplacing(file, target); !error.empty())
            result.failedCopies.push_back(error);
    }
}

}  // namespace

const std::vector<std::string>& runtimeLibraries()
{
    static const std::vector<std::string> libraries{"libpavok.so", "libtrellum.so", "libtrellum-ui.so",
                                                          "libvantor-windows.so"};
    return libraries;
}

StandAloneResult makeStandAlone(const StandAloneRequest& request)
{
    StandAloneResult result;
    if (result.error = folderNameError(request.folderName); !result.error.empty())
        return result;
    // The package comes before the folder, so a script that cannot be packaged creates no folder.
    const PackageResult package = makePackage(request.document, 0);
    if (!package.succeeded()) {
        result.error = package.error;
        return result;
    }
    const auto stub = request.programFolder / "forlax";
    std::error_code error;
    if (!std::filesystem::is_regular_file(stub, error)) {
        result.error = "The run-time program \"" + stub.string() + "\" is missing.";
        return result;
    }
    result.folder = request.document.parent_path() / request.folderName;
    // The program takes the document's name without its extension: work/main.kzs with the folder
    // name EXE gives work/EXE/main.
    result.program = result.folder / request.document.stem();
    if (result.error = makeFolder(result.folder); !result.error.empty())
        return result;

    // Listed files go in before the required ones, so one that shares its name with the program,
    // the package or a library is replaced by the required file.
    for (const std::string& entry : request.fileList) {
        const std::filesystem::path file(entry);
        if (std::string failure = copyReplacing(file, result.folder / file.filename()); !failure.empty())
            result.failedCopies.push_back(failure);
    }
    // Pairs of source and target. They are gathered first, so that one loop copies them and stops
    // at the first failure.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> required{
        {stub, result.program}, {package.package, result.folder / package.package.filename()}};
    for (const std::string& library : runtimeLibraries())
        required.emplace_back(request.programFolder / library, result.folder / library);
    const std::vector<std::string> modules = shippedModules(request.modules, request.programFolder);
    // The folder extension is made only when there is a module to put in it.
    if (!modules.empty()) {
        if (result.error = makeFolder(result.folder / "extension"); !result.error.empty())
            return result;
        for (const std::string& module : modules)
            required.emplace_back(request.programFolder / "extension" / module, result.folder / "extension" / module);
    }
    for (const auto& [source, target] : required)
        if (result.error = copyReplacing(source, target); !result.error.empty())
            return result;

    // The sources come last and cannot fail the build: their errors go to failedCopies, and
    // succeeded is still set.
    if (request.includeSources)
        copySources(request, result.folder, result);
    result.succeeded = true;
    return result;
}

std::vector<std::string> shippedModules(const std::vector<std::string>& modules,
                                        const std::filesystem::path& programFolder)
{
    std::vector<std::string> shipped;
    std::error_code error;
    for (const std::string& module : modules)
        if (std::filesystem::is_regular_file(programFolder / "extension" / module, error))
            shipped.push_back(module);
    return shipped;
}

std::vector<std::filesystem::path> compiledScriptFiles()
{
    std::vector<std::filesystem::path> files;
    const TMarkList* functions = _GetFuncList();
    if (!functions)
        return files;
    std::string previous;
    // Functions of one file mostly follow each other, so previous skips such a run without asking
    // the disk again. The search in files catches a file that comes back later: functions from a,
    // a, b, a give a, b.
    for (int i = 0; i < functions->GetCount(); ++i) {
        char name[4096] = {};
        char file[sizeof name] = {};
        if (functions->GetItemInfo(name, file, sizeof file, i) < 0 || previous == file)
            continue;
        previous = file;
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error) &&
            std::find(files.begin(), files.end(), std::filesystem::path(file)) == files.end())
            files.emplace_back(file);
    }
    return files;
}

std::vector<std::string> loadedModuleFiles()
{
    std::vector<std::string> modules;
    for (int i = 0; i < _GetExtensionNumber(); ++i)
        modules.emplace_back(_GetLibraryShortFileName(i));
    return modules;
}

}  // namespace movalt::ide
