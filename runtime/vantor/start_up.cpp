#include "runtime/vantor/start_up.h"

#include <system_error>

#include "platform/folders.h"

namespace movalt::vantor {

bool EnsureFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    return std::filesystem::create_directory(folder, error);
}

StartUp findStartUp(const std::filesystem::path& programPath, const std::vector<std::string>& arguments)
{
    StartUp startUp;
    startUp.programFolder = programPath.parent_path();
    if (const auto documents = platform::documentsFolder()) {
        const std::filesystem::path settingsFolder = *documents / "Movalt";
        EnsureFolder(settingsFolder);
        startUp.settingsPath = settingsFolder / "pavok.ini";
    } else {
        startUp.settingsPath = startUp.programFolder / "pavok.ini";
    }
    for (const std::string& word : arguments) {
        if (!startUp.scriptPath.empty()) startUp.scriptPath += ' ';
        startUp.scriptPath += word;
    }
    if (startUp.scriptPath.empty())
        startUp.scriptPath = (startUp.programFolder / programPath.stem()).string() + ".kqx";
    return startUp;
}

std::string unquotedPath(std::string path)
{
    if (!path.empty() && path.back() == '"') path.pop_back();
    if (!path.empty() && path.front() == '"') path.erase(0, 1);
    return path;
}

}  // namespace movalt::vantor
