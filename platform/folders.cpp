#include "platform/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace movalt::platform {

namespace {

std::optional<std::filesystem::path> environmentPath(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

std::optional<std::filesystem::path> homeFolder()
{
    return environmentPath("HOME");
}

}  // namespace

std::optional<std::filesystem::path> documentsFolder()
{
    if (auto documents = environmentPath("XDG_DOCUMENTS_DIR")) return documents;
    if (auto home = homeFolder()) return *home / "Documents";
    return std::nullopt;
}

std::filesystem::path temporaryFolder()
{
    return environmentPath("TMPDIR").value_or("/tmp");
}

std::filesystem::path programFolder()
{
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::current_path(error);
    return executable.parent_path();
}

std::filesystem::path configFolder()
{
    if (auto config = environmentPath("XDG_CONFIG_HOME")) return *config / "movalt";
    if (auto home = homeFolder()) return *home / ".config" / "movalt";
    return temporaryFolder() / "movalt-config";
}

std::filesystem::path userProfilePath()
{
    return configFolder() / "profile.ini";
}

std::filesystem::path registryPath()
{
    return configFolder() / "registry.ini";
}

bool EnsureFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    return std::filesystem::create_directories(folder, error);
}

std::filesystem::path settingsFilePath(const std::filesystem::path& programFolder)
{
    if (const auto documents = documentsFolder()) {
        const std::filesystem::path settingsFolder = *documents / "Movalt";
        EnsureFolder(settingsFolder);
        return settingsFolder / "pavok.ini";
    }
    return programFolder / "pavok.ini";
}

std::optional<std::filesystem::path> privateTemporaryFolder()
{
    const auto folder = temporaryFolder() / ("movalt-" + std::to_string(getuid()));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return std::nullopt;
    if (!S_ISDIR(info.st_mode) || info.st_uid != getuid()) return std::nullopt;
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return std::nullopt;
    return folder;
}

}  // namespace movalt::platform
