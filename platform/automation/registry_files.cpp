#include "platform/automation/registry_files.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <string>

namespace movalt::automation {

namespace {

// What tells a changed file from the one read: a replaced file is another inode, a file written in
// place has a new time of change.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileStamp of(const std::filesystem::path& path)
    {
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) return {};
        return {true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
    }

    bool operator==(const FileStamp& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

struct CachedFile {
    FileStamp stamp;
    std::shared_ptr<const platform::IniFile> file;
};

// A program reads two registries (the user's and the installed one); a few more paths come and go.
constexpr size_t mostCachedFiles = 16;

}  // namespace

std::shared_ptr<const platform::IniFile> registryFile(const std::filesystem::path& path)
{
    static std::mutex mutex;
    static std::map<std::string, CachedFile> cache;
    // Taken before the file is read: a change while it is read shows as a change at the next call.
    const FileStamp stamp = FileStamp::of(path);
    const std::lock_guard lock(mutex);
    const auto found = cache.find(path.string());
    if (found != cache.end() && found->second.stamp == stamp) return found->second.file;
    if (found == cache.end() && cache.size() >= mostCachedFiles) cache.clear();
    auto file = std::make_shared<const platform::IniFile>(path);
    cache[path.string()] = {stamp, file};
    return file;
}

}  // namespace movalt::automation
