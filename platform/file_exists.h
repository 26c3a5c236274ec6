#pragma once

#include <string>

namespace movalt::platform {

// The test for a file of every library: a regular file that can be opened for reading (a folder is
// not a file). A null or empty path names no file.
bool FileExists(const char* path);
inline bool FileExists(const std::string& path)
{
    return FileExists(path.c_str());
}

}  // namespace movalt::platform
