#include "platform/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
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

// Whether folder is a folder of this user's that nobody else may enter, made so when it is missing
// or opened up: not when the name is taken by another user's folder, a link or a file.
bool ownPrivateFolder(const std::filesystem::path& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) return false;
    return (info.st_mode & 077) == 0 || ::chmod(folder.c_str(), 0700) == 0;
}

// Movalt's folder in the user's runtime folder, which the session keeps for the user alone.
std::optional<std::filesystem::path> runtimeFolder()
{
    const auto runtime = environmentPath("XDG_RUNTIME_DIR");
    if (!runtime || !runtime->is_absolute()) return std::nullopt;
    const std::filesystem::path folder = *runtime / "movalt";
    if (!ownPrivateFolder(folder)) return std::nullopt;
    return folder;
}

std::mutex freshFolderLock;
std::filesystem::path freshFolderMade;

void removeFreshFolderIfEmpty()
{
    const std::lock_guard hold(freshFolderLock);
    ::rmdir(freshFolderMade.c_str());
}

// A new private folder under temporary, one per process (so that its files stay together), removed
// at the end of the process when nothing was left in it.
std::optional<std::filesystem::path> freshFolder(const std::filesystem::path& temporary)
{
    const std::lock_guard hold(freshFolderLock);
    if (!freshFolderMade.empty() && freshFolderMade.parent_path() == temporary && ownPrivateFolder(freshFolderMade))
        return freshFolderMade;
    std::string pattern = (temporary / ("movalt-" + std::to_string(::getuid()) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return std::nullopt;
    static const bool removedAtExit = std::atexit(removeFreshFolderIfEmpty) == 0;
    (void)removedAtExit;
    freshFolderMade = pattern;
    return freshFolderMade;
}

// Tells the user once per process where the temporary files went instead.
void sayOnce(const std::filesystem::path& usual, const std::filesystem::path& used)
{
    static std::once_flag said;
    std::call_once(said, [&] {
        std::fprintf(stderr, "%s: %s is not a private folder of this user; temporary files go to %s\n",
                     program_invocation_short_name, usual.c_str(), used.c_str());
    });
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
    // Without a home, the settings live in the user's private temporary folder: a name of its own
    // in the shared temporary folder could be taken first by anyone, with a link to another file.
    // When even that folder cannot be had, nobody else can make folders there either.
    const std::filesystem::path usual = temporaryFolder() / ("movalt-" + std::to_string(::getuid()));
    return privateTemporaryFolder().value_or(usual) / "config";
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
    const std::filesystem::path usual = temporaryFolder() / ("movalt-" + std::to_string(::getuid()));
    if (ownPrivateFolder(usual)) return usual;
    // Somebody else may hold the usual name (any local user can make it first): rather than stop
    // every package run and single instance, this user's files go elsewhere, and the user is told.
    std::optional<std::filesystem::path> elsewhere = runtimeFolder();
    if (!elsewhere) elsewhere = freshFolder(temporaryFolder());
    if (elsewhere) sayOnce(usual, *elsewhere);
    return elsewhere;
}

}  // namespace movalt::platform
