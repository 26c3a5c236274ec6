#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace movalt::platform {

// What a writer does with a symbolic link at the name it writes.
enum class SymbolicLinks {
    // The document that the user named: the link is written through and kept.
    Follow,
    // A file that a program makes beside a document (a backup, a generated library, an error list):
    // whoever controls the document's folder could have planted the link, so it is refused.
    Refuse,
};

// The message that refuses a symbolic link in place of a file made beside a document.
std::string symbolicLinkRefusal(const std::filesystem::path& link);

// Writes a file so that the previous one survives any failure: the data go to a temporary file
// in the same folder, which replaces the target only when every write succeeded. The temporary
// file has no name until then where the file system allows it, so that a killed process leaves
// nothing behind; elsewhere its name is recognised and removed by the next save of the target.
// A symbolic link is written through (its target replaced, the link kept) or refused, as asked;
// the new file keeps the mode of the old one, and a file that its user could not write in place is
// not replaced.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path target, SymbolicLinks links = SymbolicLinks::Follow);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file; false (with error()) when it cannot be created or the target
    // may not be replaced.
    bool open();
    // The stream to write to; every write is checked again at commit.
    std::FILE* stream() const { return stream_; }
    bool write(const void* data, size_t size);
    bool write(std::string_view text) { return write(text.data(), text.size()); }
    // Flushes, closes and renames the temporary file over the target. On failure the target is
    // untouched and the temporary file removed.
    bool commit();
    const std::string& error() const { return error_; }
    // Gives the new file these permissions rather than those of the file it replaces: a copy takes
    // the mode of what it copies. Set before open().
    void setMode(mode_t mode) { mode_ = mode & 0777; }

private:
    void discard();

    std::filesystem::path target_;
    SymbolicLinks links_;
    std::optional<mode_t> mode_;
    // The file that is replaced: the target, or the end of its symbolic links.
    std::filesystem::path replaced_;
    // The temporary file's name, once it has one.
    std::filesystem::path temporary_;
    bool unnamed_ = false;
    std::FILE* stream_ = nullptr;
    bool failed_ = false;
    std::string error_;
};

// The whole content in one call, with the same guarantee.
bool writeFileReplacing(const std::filesystem::path& target, std::string_view content,
                        SymbolicLinks links = SymbolicLinks::Follow);

}  // namespace movalt::platform
