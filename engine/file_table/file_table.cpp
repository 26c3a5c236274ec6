/*
 * Keeps the streams that scripts open in one array, and turns a script's handle into a stream
 * through a single range check. MyOpen fills a slot, the readers and position functions borrow its
 * stream, and MyClose or CloseAll gives it back. Copying, moving and deleting work on paths alone
 * and never touch the table.
 */
#include "engine/file_table/file_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>

#include "engine/run_time_errors.h"
#include "platform/rename_file.h"
#include "platform/text.h"

namespace {

// A null entry is a free slot; a stream is stored here only by MyOpen.
std::array<std::FILE*, kFileTableSize> files{};

std::FILE* slot(int index)
{
    return index >= 0 && index < kFileTableSize ? files[static_cast<size_t>(index)] : nullptr;
}

// The C library takes more than the documented letters (",ccs=" loads a character-set converter),
// so a script's mode is held to the letters every platform knows.
bool isPlainMode(const char* mode)
{
    if (!mode) return false;
    const std::string_view text(mode);
    // The first letter must be r, w or a, and the rest may only come from "+btx": "rb+" passes,
    // while "rw" and "r,ccs=UTF-8" do not.
    if (text.empty() || text.size() > 4 || std::string_view("rwa").find(text[0]) == std::string_view::npos)
        return false;
    return text.substr(1).find_first_not_of("+btx") == std::string_view::npos;
}

int32_t heldTo32Bits(off_t value)
{
    // Only the upper bound is held, so callers deal with a negative position first.
    return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

bool copyContent(int from, int to)
{
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t got = read(from, buffer.data(), buffer.size());
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked, so the loop goes on from done until the whole
        // block is out.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(to, buffer.data() + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            done += put;
        }
    }
}

}  // namespace

int InitFileTable()
{
    files.fill(nullptr);
    return kFileTableSize;
}

int MyOpen(const char* path, const char* mode)
{
    if (!path || !isPlainMode(mode)) return -1;
    std::FILE* file = std::fopen(path, mode);
    if (!file) return -1;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!files[i]) {
            files[i] = file;
            return static_cast<int>(i);
        }
    }
    std::fclose(file);
    _ctRunTimeError("Too much opened files");
    return -1;
}

std::FILE* GetFilePtr(int index)
{
    return slot(index);
}

int MyClose(int index)
{
    std::FILE* file = slot(index);
    if (!file) return EOF;
    // The slot is freed whatever fclose returns, because the stream may not be used again even
    // when closing fails.
    files[static_cast<size_t>(index)] = nullptr;
    return std::fclose(file);
}

void CloseAll()
{
    for (int i = 0; i < kFileTableSize; ++i) MyClose(i);
}

int32_t MyFileSize(int index)
{
    std::FILE* file = slot(index);
    if (!file) return 0;
    // What a script wrote is part of the file even while it waits in the stream's buffer.
    std::fflush(file);
    struct stat status {};
    if (fstat(fileno(file), &status) != 0) return 0;
    return heldTo32Bits(status.st_size);
}

int32_t MyFilePos(int index)
{
    std::FILE* file = slot(index);
    if (!file) return -1;
    const off_t position = ftello(file);
    return position < 0 ? -1 : heldTo32Bits(position);
}

bool MyEof(int index)
{
    if (!slot(index)) return true;
    const int32_t size = MyFileSize(index);
    // The size comes first because MyFileSize flushes the stream; a position equal to the size
    // counts as the end.
    return size <= 0 || MyFilePos(index) >= size;
}

int MySeek(int index, int32_t offset, const char* origin)
{
    std::FILE* file = slot(index);
    if (!file) return -1;
    const std::string_view name = origin ? origin : "";
    int whence = SEEK_SET;
    if (movalt::platform::equalsNoCase(name, "EOF"))
        whence = SEEK_END;
    else if (movalt::platform::equalsNoCase(name, "COF"))
        whence = SEEK_CUR;
    return fseeko(file, offset, whence) == 0 ? 0 : -1;
}

bool MyDeleteFile(const char* path)
{
    return path && unlink(path) == 0;
}

bool MyCopyFile(const char* from, const char* to)
{
    if (!from || !to) return false;
    const int source = open(from, O_RDONLY | O_CLOEXEC);
    if (source < 0) return false;
    struct stat status {};
    // Checked on the open descriptor and before the target is created, so a folder or device as
    // source leaves nothing behind.
    if (fstat(source, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(source);
        return false;
    }
    // O_EXCL makes the existence check and the creation one step, so no file that appears in
    // between is overwritten.
    const int target = open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 07777);
    if (target < 0) {
        close(source);
        return false;
    }
    const bool copied = copyContent(source, target);
    close(source);
    // close can report a write error that no write call showed, so its result decides about the
    // copy too.
    const bool closed = close(target) == 0;
    // A half-written copy would pass for the file: only a complete one stays.
    if (!copied || !closed) {
        unlink(to);
        return false;
    }
    return true;
}

bool MyMoveFile(const char* from, const char* to)
{
    if (!from || !to) return false;
    if (movalt::platform::renameWithoutReplacing(from, to)) return true;
    // A rename cannot cross file systems (EXDEV), so the file is copied and the source deleted
    // only after a complete copy. A folder fails here, as MyCopyFile takes regular files only.
    return errno == EXDEV && MyCopyFile(from, to) && MyDeleteFile(from);
}
