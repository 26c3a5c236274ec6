#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ide/project/ide_options.h"
#include "ide/toolchain/gnu_tools.h"
#include "ide/toolchain/tool_runner.h"

namespace movalt::ide {

// The C++ targets, numbered as the settings keep them.
enum class CppTarget { ExtensionModule = 0, Application = 1, DynamicLibrary = 2, ConsoleApplication = 3,
                       ConsoleLibrary = 4, StaticLibrary = 5 };

// A command to run, or why none can be made from the settings.
struct BuildCommand {
    ToolCommand command;
    std::string error;
};

// Where the object of a source goes: the intermediate folder, else beside the source.
std::filesystem::path objectPath(const std::filesystem::path& source, const CppSettings& settings);

// What a build of the document makes: <name>.so for modules and libraries, <name> for programs,
// lib<name>.a for static libraries, in the final folder, else beside the document.
std::filesystem::path buildOutputPath(const std::filesystem::path& document, const CppSettings& settings);

// The compile of one .cpp or .c file into its object, run in the source's folder. The define
// setting holds macros separated by ';', each NAME or NAME=value; anything else is refused, as is
// an unknown target or build type.
BuildCommand compileCommand(const std::filesystem::path& source, const CppSettings& settings, const GnuTools& tools);

// The link of the objects and the listed libraries (.a, .so, .o) into the target, run in the
// output's folder; the linker writes its map lk.map beside the response file. An extension module is linked with the whole extension skeleton and the
// engine's libraries, which the library path must hold.
BuildCommand linkCommand(const std::filesystem::path& document, const std::vector<std::filesystem::path>& objects,
                         const std::vector<std::filesystem::path>& libraries, const CppSettings& settings,
                         const GnuTools& tools);

// The linker's response file: the arguments of a link, one a line, each in double quotes with its
// backslashes and quotes escaped, as g++ and ar read a file named after '@'.
std::string responseFileText(const std::vector<std::string>& arguments);

// Where a build writes its response file lk.rsp: the intermediate folder, else the document's.
std::filesystem::path responseFilePath(const std::filesystem::path& document, const CppSettings& settings);
// Where the linker writes its map lk.map: beside the response file.
std::filesystem::path linkMapPath(const std::filesystem::path& document, const CppSettings& settings);

}  // namespace movalt::ide
