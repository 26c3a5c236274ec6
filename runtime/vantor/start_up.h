#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace movalt::vantor {

// Where the run-time program finds its settings and what it runs, from its own place and its
// command line.
struct StartUp {
    std::filesystem::path programFolder;
    // pavok.ini in the user's documents folder under "Movalt" (created when missing), or beside the
    // program when there is no documents folder.
    std::filesystem::path settingsPath;
    // The command line's words joined by blanks (so that a path with blanks needs no quotes), or
    // the package of the program's own name in its folder.
    std::string scriptPath;
};

// programPath is the running program's own file; arguments are the words after its name.
StartUp findStartUp(const std::filesystem::path& programPath, const std::vector<std::string>& arguments);

// True when the folder exists or could be created.
bool EnsureFolder(const std::filesystem::path& folder);

// The path to run without one opening and one closing double quote.
std::string unquotedPath(std::string path);

}  // namespace movalt::vantor
