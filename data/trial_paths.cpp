#include "data/trial_paths.h"

#include <filesystem>
#include <system_error>

#include "platform/text.h"

namespace movalt::data {

TrialPathParts splitTrialPath(std::string_view path)
{
    const size_t fileStart = path.find_last_of("\\/") + 1;  // npos + 1 = 0
    const std::string_view file = path.substr(fileStart);
    const size_t dot = file.rfind('.');
    TrialPathParts parts;
    parts.folder = path.substr(0, fileStart);
    parts.name = file.substr(0, dot);
    if (dot != std::string_view::npos) parts.extension = file.substr(dot);
    return parts;
}

std::string withExtension(std::string_view path, std::string_view extension)
{
    const TrialPathParts parts = splitTrialPath(path);
    return parts.folder + parts.name + std::string(extension);
}

std::string companionFile(const std::string& path)
{
    std::error_code error;
    if (std::filesystem::exists(path, error)) return path;
    const TrialPathParts parts = splitTrialPath(path);
    const std::string wanted = parts.name + parts.extension;
    const std::filesystem::path folder = parts.folder.empty() ? std::filesystem::path(".") : std::filesystem::path(parts.folder);
    // Of several spellings the first by name, as folder listings are sorted.
    std::string found;
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (platform::equalsNoCase(name, wanted) && (found.empty() || name < found)) found = name;
    }
    return found.empty() ? path : parts.folder + found;
}

bool staysInFolder(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    // A drive ("C:") makes a Windows path absolute.
    if (name.size() >= 2 && name[1] == ':') return false;
    while (!name.empty()) {
        const size_t end = name.find_first_of("\\/");
        if (name.substr(0, end) == "..") return false;
        if (end == std::string_view::npos) break;
        name.remove_prefix(end + 1);
    }
    return true;
}

}  // namespace movalt::data
