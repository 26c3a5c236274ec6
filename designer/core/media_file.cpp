/*
 * Looks for an image file in up to three places and returns the first that exists.
 */
#include "designer/core/media_file.h"

#include <filesystem>

namespace movalt::designer {

std::optional<std::string> findImageFile(const std::string& path, const std::string& docFolder)
{
    namespace fs = std::filesystem;
    if (path.empty()) return std::nullopt;
    std::error_code error;
    std::string fileName = fs::path(path).filename().string();
    // Without a document folder the third candidate is empty and gets skipped.
    for (const std::string& candidate : {path, fileName, docFolder.empty() ? std::string() : docFolder + fileName})
        if (!candidate.empty() && fs::is_regular_file(candidate, error)) return candidate;
    return std::nullopt;
}

}  // namespace movalt::designer
