#include "platform/file_exists.h"

#include <unistd.h>

#include <filesystem>

namespace movalt::platform {

bool fileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), R_OK) == 0;
}

}  // namespace movalt::platform
