#pragma once

#include <filesystem>
#include <string>

namespace movalt::ide {

// Starts the program that a build made, in folder (the document's), and leaves it running on its
// own. Empty when it started; else the text for the user: the program is missing, the folder is,
// the file is no program (a library), or it could not be started.
std::string startBuiltProgram(const std::filesystem::path& program, const std::filesystem::path& folder);

}  // namespace movalt::ide
