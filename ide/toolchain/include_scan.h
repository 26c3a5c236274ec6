#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace movalt::ide {

// The names that the #include lines of a C or C++ source, header or resource file name, in their
// order; nothing for other files or a file that cannot be read.
std::vector<std::string> scanIncludes(const std::filesystem::path& file);

}  // namespace movalt::ide
