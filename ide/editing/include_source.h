#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ide/project/ide_options.h"

namespace movalt::ide {

// The name that an include line gives between double quotes, else between "<" and ">"; nothing
// when the line has neither pair or nothing before the opening one.
std::optional<std::string> includedName(std::string_view line);

// Where an included file is looked for: the including document's folder, then (for C++ files)
// the C++ include folders, then the wxWidgets folders when they are in use.
std::vector<std::filesystem::path> includeSearchFolders(const std::filesystem::path& documentFolder,
                                                        const std::string& includedFile, const CppSettings& cpp);

struct IncludedFile {
    std::filesystem::path file;  // the file to open; empty when none was found
    std::string error;           // why the line's name is refused, for the user
};

// The file that an include line names. The name is taken only as a path below the folder it is
// looked up in: an absolute name or one that climbs out with ".." is refused, so that a line of a
// source file cannot send the editor anywhere on the disk.
IncludedFile findIncludedFile(std::string_view line, const std::filesystem::path& documentFolder,
                              const CppSettings& cpp);

}  // namespace movalt::ide
