#include "engine/lexer/source_path.h"

#include <filesystem>
#include <system_error>
#include <unordered_set>

namespace movalt::lexer {

const char* canonicalSourcePath(const std::string& path)
{
    // Node-based, so the texts never move once stored.
    static std::unordered_set<std::string> paths;
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    if (error) canonical = path;
    return paths.insert(canonical.string()).first->c_str();
}

}  // namespace movalt::lexer
