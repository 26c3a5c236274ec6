#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace movalt::vantor {

// Where the run-time program finds its settings and what it runs, from its own place and its
// command line.
struct StartUp {
    std::filesystem::path programFolder;
    // pavok.ini (platform::settingsFilePath).
    std::filesystem::path settingsPath;
    // The command line's words joined by blanks (so that a path with blanks needs no quotes), or
    // the package of the program's own name in its folder.
    std::string scriptPath;
};

// programPath is the running program's own file; arguments are the words after its name.
StartUp findStartUp(const std::filesystem::path& programPath, const std::vector<std::string>& arguments);

}  // namespace movalt::vantor
