#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace movalt::sources {

// The lines of a text file, without their ends: CR, LF and CR LF each end a line, and the end of the
// last line needs none. Lines keep their bytes whatever their length. None when the file cannot be
// read.
std::optional<std::vector<std::string>> readSourceLines(const std::filesystem::path& file);

}  // namespace movalt::sources
