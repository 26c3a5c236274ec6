#include "runtime/vantor/run_time_program.h"

#include <stdlib.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <streambuf>
#include <system_error>
#include <vector>

#include "engine/debugger/debug_state.h"
#include "engine/extensions/extension_manager.h"
#include "engine/host_link.h"
#include "engine/parser/calc_plus.h"
#include "engine/sources/package_file.h"
#include "engine/sources/source_folders.h"
#include "engine/tree/expression.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "runtime/vantor/error_list.h"
#include "runtime/vantor/shell_texts.h"

namespace movalt::vantor {

namespace {

constexpr int errorCapacity = 256;
constexpr const char* boxCaption = "Mr. Tolliver";

// The engine also prints its diagnostics on the C++ standard output, which in this program belongs
// to the script's output; they duplicate the boxes and the error list, so they go nowhere.
class DiscardedOutput {
public:
    DiscardedOutput() : previous_(std::cout.rdbuf(&nowhere_)) {}
    ~DiscardedOutput() { std::cout.rdbuf(previous_); }
    DiscardedOutput(const DiscardedOutput&) = delete;
    DiscardedOutput& operator=(const DiscardedOutput&) = delete;

private:
    class Nowhere : public std::streambuf {
    protected:
        int overflow(int c) override { return traits_type::not_eof(c); }
    };
    Nowhere nowhere_;
    std::streambuf* previous_;
};

// Restores the current directory when the run is over.
class CurrentDirectoryKeeper {
public:
    CurrentDirectoryKeeper() : saved_(std::filesystem::current_path(error_)) {}
    ~CurrentDirectoryKeeper()
    {
        if (!error_) std::filesystem::current_path(saved_, error_);
    }
    CurrentDirectoryKeeper(const CurrentDirectoryKeeper&) = delete;
    CurrentDirectoryKeeper& operator=(const CurrentDirectoryKeeper&) = delete;

private:
    std::error_code error_;
    std::filesystem::path saved_;
};

bool isSource(const std::filesystem::path& path)
{
    return platform::equalsNoCase(path.extension().string(), ".kzs");
}

// A new folder of this run's own in the private temporary folder.
std::optional<std::filesystem::path> runFolderIn(const std::filesystem::path& temporaryFolder)
{
    std::string pattern = (temporaryFolder / "run-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return std::nullopt;
    return std::filesystem::path(pattern);
}

}  // namespace

RunTimeProgram::RunTimeProgram(const StartUp& startUp, ProgramWindows& windows)
    : startUp_(startUp), windows_(windows)
{
}

RunStatus RunTimeProgram::runCommandLine()
{
    const std::string& given = startUp_.scriptPath;
    if (given.empty()) return RunStatus::notRun;
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(platform::unquotedPath(given), error);
    if (error) {
        showLoadError(-2, given);
        return RunStatus::notRun;
    }
    _SetSourcePath(path.c_str());
    if (!isSource(path)) return runPackage(path, given);
    if (!std::filesystem::is_regular_file(path, error)) {
        showLoadError(-2, given);
        return RunStatus::notRun;
    }
    return runScriptFile(std::filesystem::weakly_canonical(path, error), nullptr);
}

RunStatus RunTimeProgram::runPackage(const std::filesystem::path& package, const std::string& pathAsGiven)
{
    CurrentDirectoryKeeper currentDirectory;
    // Each run unpacks in a folder of its own, so that two packages of one name started together
    // never run each other's source; the source and its error list keep the package's name.
    const auto temporaryFolder = platform::privateTemporaryFolder();
    const auto runFolder = temporaryFolder ? runFolderIn(*temporaryFolder) : std::nullopt;
    if (!runFolder) {
        showLoadError(-1, pathAsGiven);
        return RunStatus::notRun;
    }
    const std::filesystem::path source = *runFolder / (package.stem().string() + ".vmp");
    std::error_code error;
    const bool readable = std::filesystem::is_regular_file(package, error);
    const int code = readable ? _UnCrypte(package.c_str(), source.c_str(), 0, false) : -2;
    if (code != 1) {
        std::filesystem::remove(source, error);
        std::filesystem::remove(*runFolder, error);
        showLoadError(code, pathAsGiven);
        return RunStatus::notRun;
    }
    std::filesystem::current_path(package.parent_path(), error);
    const RunStatus status = runScriptFile(source, source.c_str());
    // Empty unless compiling failed, which leaves the source and its error list for the user.
    std::filesystem::remove(*runFolder, error);
    return status;
}

RunStatus RunTimeProgram::runScriptFile(const std::filesystem::path& path, const char* fileToDelete)
{
    windows_.scriptStarting(path.stem().string());
    SetAppPointer(&windows_);
    int count = 0;
    // Left unfilled: the parser writes only the reports it counts, and zeroing 280 KB here would
    // cost every run its page faults.
    const auto reports = std::make_unique_for_overwrite<TErrorReport[]>(errorCapacity);
    int failed = 0;
    {
        CalcPlus parser(path.c_str());
        SetParser(&parser);
        // Modules find the host through the application object that owns the program's windows.
        _SetParentExtension(&windows_);
        _SetSourcePathToExtension(_GetSourcePath());
        // The run-time program never debugs.
        Expression::Debug = 0;
        _SetCurrentDebugState(0);
        DiscardedOutput diagnostics;
        failed = parser.Run(reports.get(), count, errorCapacity, fileToDelete);
        if (failed && count > 0) {
            char text[512];
            std::snprintf(text, sizeof text, "%s : %d", GetShellText(2), count);
            MyMessageBox(text, boxCaption, platform::mb::IconWarning);
            windows_.listErrors(reports.get(), std::min(count, errorCapacity));
            const std::string refused = writeErrorList(path, reports.get(), std::min(count, errorCapacity));
            if (!refused.empty()) MyMessageBox(refused.c_str(), boxCaption, platform::mb::IconWarning);
        }
        SetAppPointer(nullptr);
        SetParser(nullptr);
    }
    windows_.scriptEnded();
    return failed ? RunStatus::failed : RunStatus::ranToEnd;
}

void RunTimeProgram::showLoadError(int code, const std::string& pathAsGiven)
{
    std::vector<char> text(pathAsGiven.size() + 256);
    std::snprintf(text.data(), text.size(), GetShellText(1), code, pathAsGiven.c_str());
    MyMessageBox(text.data(), boxCaption, platform::mb::IconWarning);
}

}  // namespace movalt::vantor
