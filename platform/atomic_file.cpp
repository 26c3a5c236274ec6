#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace movalt::platform {

namespace {

// What a temporary file of a save is called before it replaces the target (the target's name and
// this, then six characters): only a save of that target makes or removes such names.
constexpr std::string_view temporaryMark = ".movalt-save-";
constexpr size_t temporarySuffixLength = 6;
// Symbolic links followed to the file a save replaces, as the kernel follows them.
constexpr int mostLinks = 40;

std::string systemError(const std::string& what, int error)
{
    return what + ": " + std::strerror(error);
}

// The file that a save of path replaces: path itself, or what its chain of symbolic links ends at
// (a link to a file that does not exist yet makes that file).
std::filesystem::path finalTarget(const std::filesystem::path& path, std::string& error)
{
    std::filesystem::path target = path;
    for (int hops = 0; hops <= mostLinks; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
        std::error_code code;
        const std::filesystem::path next = std::filesystem::read_symlink(target, code);
        if (code) {
            error = systemError("cannot follow " + target.string(), code.value());
            return {};
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    error = systemError("cannot follow " + path.string(), ELOOP);
    return {};
}

std::string randomSuffix()
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof letters - 2);
    std::string suffix;
    for (size_t i = 0; i < temporarySuffixLength; ++i) suffix += letters[pick(generator)];
    return suffix;
}

std::filesystem::path temporaryName(const std::filesystem::path& target)
{
    std::filesystem::path name = target;
    name += std::string(temporaryMark) + randomSuffix();
    return name;
}

// The folder that holds path (the current one for a bare name).
std::filesystem::path folderOf(const std::filesystem::path& path)
{
    return path.parent_path().empty() ? "." : path.parent_path();
}

// Removes the temporary files that earlier saves of target left when they were killed. A save
// holds a lock on its temporary file as long as it lives, so a file that can be locked has no
// writer any more.
void removeAbandonedTemporaries(const std::filesystem::path& target)
{
    const std::filesystem::path folder = folderOf(target);
    const std::string prefix = target.filename().string() + std::string(temporaryMark);
    DIR* directory = ::opendir(folder.c_str());
    if (!directory) return;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + temporarySuffixLength || name.substr(0, prefix.size()) != prefix) continue;
        const int fd = ::openat(dirfd(directory), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirfd(directory), entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(directory);
}

// An unnamed file in folder (nothing to clean up when the process dies), or -1 where the file
// system or the kernel has none, or where it could not be given a name later.
int unnamedFile(const std::filesystem::path& folder, mode_t mode)
{
    if (::access("/proc/self/fd", X_OK) != 0) return -1;
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

// A new file with a temporary name beside target, or -1 with errno.
int namedFile(const std::filesystem::path& target, mode_t mode, std::filesystem::path& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(target);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Gives the unnamed file fd a temporary name beside target.
bool linkUnnamed(int fd, const std::filesystem::path& target, std::filesystem::path& name)
{
    const std::string descriptor = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(target);
        if (::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST) break;
    }
    name.clear();
    return false;
}

}  // namespace

std::string symbolicLinkRefusal(const std::filesystem::path& link)
{
    return link.string() + " is a symbolic link, and a file made beside a document is never written through one";
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, SymbolicLinks links)
    : target_(std::move(target)), links_(links)
{
}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
}

bool AtomicFileWriter::open()
{
    discard();
    error_.clear();
    if (links_ == SymbolicLinks::Refuse) {
        // Only this look can refuse a link: one planted after it is replaced by the final rename,
        // which never follows a link.
        struct stat info {};
        if (::lstat(target_.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
            error_ = symbolicLinkRefusal(target_);
            return false;
        }
        replaced_ = target_;
    } else {
        replaced_ = finalTarget(target_, error_);
        if (replaced_.empty()) return false;
    }

    // The new file keeps the permissions of the one it replaces (or those it was given), or gets
    // those of a new file; a file that its user could not write in place is not replaced either.
    mode_t mode = 0666;
    struct stat previous {};
    if (::lstat(replaced_.c_str(), &previous) == 0) {
        if ((previous.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, replaced_.c_str(), W_OK, AT_EACCESS) != 0) {
            error_ = systemError("cannot replace " + replaced_.string(), EACCES);
            return false;
        }
        mode = previous.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    if (mode_) mode = *mode_;

    removeAbandonedTemporaries(replaced_);
    const std::filesystem::path folder = folderOf(replaced_);
    int fd = unnamedFile(folder, 0600);
    unnamed_ = fd >= 0;
    if (!unnamed_) fd = namedFile(replaced_, 0600, temporary_);
    if (fd < 0) {
        error_ = systemError("cannot create a file in " + folder.string(), errno);
        temporary_.clear();
        return false;
    }
    // The lock tells the next save that this file is still being written.
    ::flock(fd, LOCK_EX | LOCK_NB);
    ::fchmod(fd, mode);
    stream_ = ::fdopen(fd, "wb");
    if (!stream_) {
        error_ = systemError("cannot open temporary file", errno);
        ::close(fd);
        discard();
        return false;
    }
    failed_ = false;
    return true;
}

bool AtomicFileWriter::write(const void* data, size_t size)
{
    if (!stream_ || failed_) return false;
    if (size != 0 && std::fwrite(data, 1, size, stream_) != size) {
        failed_ = true;
        error_ = systemError("write failed", errno);
    }
    return !failed_;
}

bool AtomicFileWriter::commit()
{
    if (!stream_) return false;
    bool ok = !failed_ && std::ferror(stream_) == 0 && std::fflush(stream_) == 0;
    if (!ok && error_.empty()) error_ = systemError("write failed", errno);
    // A second descriptor keeps the file and its lock while the stream's is closed, which is where
    // some file systems report what they could not write.
    const int keeper = ::dup(fileno(stream_));
    const int closed = std::fclose(stream_);
    stream_ = nullptr;
    if (ok && (keeper < 0 || closed != 0)) {
        ok = false;
        error_ = systemError("write failed", errno);
    }
    // The file gets its name only now that it is whole.
    if (ok && unnamed_ && !linkUnnamed(keeper, replaced_, temporary_)) {
        ok = false;
        error_ = systemError("cannot name the new " + replaced_.string(), errno);
    }
    if (ok && std::rename(temporary_.c_str(), replaced_.c_str()) != 0) {
        ok = false;
        error_ = systemError("cannot replace " + replaced_.string(), errno);
    }
    if (ok) temporary_.clear();
    if (keeper >= 0) ::close(keeper);
    discard();
    return ok;
}

void AtomicFileWriter::discard()
{
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool writeFileReplacing(const std::filesystem::path& target, std::string_view content, SymbolicLinks links)
{
    AtomicFileWriter writer(target, links);
    return writer.open() && writer.write(content) && writer.commit();
}

}  // namespace movalt::platform
