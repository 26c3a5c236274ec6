#pragma once

#include <filesystem>
#include <string>

#include "ide/project/ide_options.h"

namespace movalt::ide {

// The GNU tools that build C++ documents: g++ compiles and links, ar makes static libraries,
// make must be there with them. Resources have no compiler here.
struct GnuTools {
    std::string compiler;
    std::string librarian;
    std::string make;
};

// The tools in the bin folder of the tool root, or found on the search path when no root is set.
// A tool that is not found keeps an empty path.
GnuTools findGnuTools(const CppSettings& settings);

// Whether every tool was found and can be run.
bool toolsPresent(const GnuTools& tools);

// The names of the tools that are missing, for the message that says so.
std::string missingToolsText(const GnuTools& tools, const CppSettings& settings);

// Sets the tool root and, from it and the program folder, the starting values of the paths: the
// SDK's headers and libraries (and the program folder, which holds the engine's shared libraries),
// its folder for intermediate files and its folder for built modules.
void setToolRoot(CppSettings& settings, const std::string& toolRoot, const std::filesystem::path& programFolder);

}  // namespace movalt::ide
