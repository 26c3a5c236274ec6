#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace movalt::platform {

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : target_(std::move(target)) {}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
}

bool AtomicFileWriter::open()
{
    discard();
    std::filesystem::path pattern = target_;
    pattern += ".tmpXXXXXX";
    std::string name = pattern.string();
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        error_ = "cannot create " + name + ": " + std::strerror(errno);
        return false;
    }
    // Keep the permissions of the file it replaces, or the usual ones of a new file.
    struct stat previous {};
    if (::stat(target_.c_str(), &previous) == 0) {
        fchmod(fd, previous.st_mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    stream_ = fdopen(fd, "wb");
    if (!stream_) {
        error_ = std::string("cannot open temporary file: ") + std::strerror(errno);
        ::close(fd);
        ::unlink(name.c_str());
        return false;
    }
    temporary_ = name;
    failed_ = false;
    return true;
}

bool AtomicFileWriter::write(const void* data, size_t size)
{
    if (!stream_ || failed_) return false;
    if (size != 0 && std::fwrite(data, 1, size, stream_) != size) {
        failed_ = true;
        error_ = std::string("write failed: ") + std::strerror(errno);
    }
    return !failed_;
}

bool AtomicFileWriter::commit()
{
    if (!stream_) return false;
    bool ok = !failed_ && std::ferror(stream_) == 0 && std::fflush(stream_) == 0;
    if (!ok && error_.empty()) error_ = std::string("write failed: ") + std::strerror(errno);
    const int closed = std::fclose(stream_);
    stream_ = nullptr;
    if (ok && closed != 0) {
        ok = false;
        error_ = std::string("write failed: ") + std::strerror(errno);
    }
    if (ok && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ok = false;
        error_ = "cannot replace " + target_.string() + ": " + std::strerror(errno);
    }
    if (ok)
        temporary_.clear();
    else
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

bool writeFileReplacing(const std::filesystem::path& target, std::string_view content)
{
    AtomicFileWriter writer(target);
    return writer.open() && writer.write(content) && writer.commit();
}

}  // namespace movalt::platform
