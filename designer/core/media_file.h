#pragma once

#include <optional>
#include <string>

namespace movalt::designer {

// The file an image's caption names: the path itself when a file is there, else its file name in
// the current folder, else in the document's folder (with its trailing separator); none when no
// such file exists, so that the caption keeps its old value.
std::optional<std::string> findImageFile(const std::string& path, const std::string& docFolder);

}  // namespace movalt::designer
