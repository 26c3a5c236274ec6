#pragma once

#include <string>

namespace movalt::platform {

// The engine's test for a file: a regular file that can be opened for reading (a folder is not a
// file).
bool fileExists(const std::string& path);

}  // namespace movalt::platform
