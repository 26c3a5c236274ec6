#include "platform/file_exists.h"

#include <unistd.h>

#include <filesystem>

namespace movalt::platform {

bool FileExists(const char* path)
{
    std::error_code error;
    return path && *path && std::filesystem::is_regular_file(path, error) && ::access(path, R_OK) == 0;
}

}  // namespace movalt::platform
