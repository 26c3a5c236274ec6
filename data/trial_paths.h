#pragma once

#include <string>
#include <string_view>

// The names of a trial's files and of the files beside it (definition, marker-link, plate files).
// Trials come from Windows too, so both '\' and '/' end a folder.
namespace movalt::data {

struct TrialPathParts {
    std::string folder;  // ends with its separator, or empty
    std::string name;
    std::string extension;  // with its dot, or empty
};

TrialPathParts splitTrialPath(std::string_view path);
// The path with its extension replaced (extension with its dot).
std::string withExtension(std::string_view path, std::string_view extension);
// path when that file exists or nothing in its folder matches; else the file of the folder whose
// name equals path's without regard to case, as the files beside a trial made on Windows are
// often named (TRIAL.DFN beside trial.txt).
std::string companionFile(const std::string& path);
// A file name read from a file, to be joined to the trial's folder: true when it stays inside that
// folder (relative, no ".." step).
bool staysInFolder(std::string_view name);

}  // namespace movalt::data
