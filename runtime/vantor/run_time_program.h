#pragma once

#include <filesystem>
#include <string>

#include "runtime/vantor/program_windows.h"
#include "runtime/vantor/start_up.h"

namespace movalt::vantor {

// How a run ended, as the program's exit status.
enum class RunStatus {
    ranToEnd = 0,
    // Compile, link or run-time errors, or a stop by the script.
    failed = 1,
    // Nothing could be run: no such file, a folder, a package that cannot be unpacked.
    notRun = 2,
};

// Runs the one script or package of the command line and tells how it went.
class RunTimeProgram {
public:
    RunTimeProgram(const StartUp& startUp, ProgramWindows& windows);

    RunStatus runCommandLine();
    // Compiles, links and runs a source; fileToDelete is a package's temporary source, which the
    // engine deletes once it compiled and linked.
    RunStatus runScriptFile(const std::filesystem::path& path, const char* fileToDelete);

private:
    RunStatus runPackage(const std::filesystem::path& package, const std::string& pathAsGiven);
    void showLoadError(int code, const std::string& pathAsGiven);

    const StartUp& startUp_;
    ProgramWindows& windows_;
};

}  // namespace movalt::vantor
