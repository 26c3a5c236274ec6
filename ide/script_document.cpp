#include "ide/script_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/messages.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "platform/language.h"

namespace movalt::ide {

namespace {

// The most that a document may hold. A source file that people edit is far smaller (64 MiB is a
// million lines of 64 characters), and the editor keeps several copies of its text, so that a
// larger file would take gigabytes; a device or a file that grows without end would take them all.
constexpr off_t maximumDocumentSize = off_t{64} << 20;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The whole file in one string, and its permissions: a regular file of at most the documents'
// size, so that nothing is ever cut and nothing waits or grows without end.
bool readWholeFile(const std::filesystem::path& file, std::string& content, mode_t& mode, std::string& error)
{
    // Opening a FIFO would wait for a writer, maybe for ever; a regular file does not mind.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) {
        error = "Unable to open " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = file.string() + " is not a regular file: only files can be opened as documents.";
        return false;
    }
    const std::string tooLarge = file.string() + " is larger than 64 MiB, the most that a document may hold.";
    if (info.st_size > maximumDocumentSize) {
        error = tooLarge;
        return false;
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            error = "Unable to read " + file.string() + ": " + std::strerror(errno);
            return false;
        }
        // The file may have grown since it was measured.
        if (static_cast<off_t>(bytes.size()) + count > maximumDocumentSize) {
            error = tooLarge;
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(count));
    }
    content = std::move(bytes);
    mode = info.st_mode & 0777;
    return true;
}

}  // namespace

DocumentKind documentKindOf(const std::filesystem::path& file)
{
    const std::string extension = platform::lowerAscii(file.extension().string());
    if (extension == ".kzs" || extension == ".kzh")
        return DocumentKind::Script;
    if (extension == ".cpp" || extension == ".h" || extension == ".rh" || extension == ".hpp")
        return DocumentKind::Cpp;
    if (extension == ".rc")
        return DocumentKind::Resource;
    return DocumentKind::PlainText;
}

std::string newScriptHeader(const std::tm& created)
{
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "// %d-%d-%d  %2d:%2d ", created.tm_mday, created.tm_mon + 1,
                  created.tm_year + 1900, created.tm_hour, created.tm_min);
    const std::string rule = "//-----------------------------------------------------\n";
    return rule + "//\n" + stamp + "\n//\n" + rule + "Procedure Main()\n\nEnd;\n";
}

ScriptDocument::DiskState ScriptDocument::diskStateOf(const std::filesystem::path& file)
{
    std::error_code error;
    DiskState state;
    state.written = std::filesystem::last_write_time(file, error);
    if (error) return {};
    state.size = std::filesystem::file_size(file, error);
    state.exists = !error;
    return state.exists ? state : DiskState{};
}

bool ScriptDocument::changedOnDisk() const
{
    if (!hasFileName() || !onDisk_) return false;
    const DiskState now = diskStateOf(fileName_);
    return now.exists && now != *onDisk_;
}

std::filesystem::path ScriptDocument::backupPathOf(const std::filesystem::path& file)
{
    std::filesystem::path backup = file;
    backup += ".bak";
    return backup;
}

bool ScriptDocument::load(const std::filesystem::path& file)
{
    std::string content;
    mode_t mode = 0;
    if (!readWholeFile(file, content, mode, error_))
        return false;
    error_.clear();
    if (backupOnRead_) {
        // A backup is not a save that the user asked for: whoever controls the file's folder must
        // not make it replace another file through a link, and it is as private as what it copies.
        platform::AtomicFileWriter backup(backupPathOf(file), platform::SymbolicLinks::Refuse);
        backup.setMode(mode);
        // The file itself was read: a missing backup must not keep the user from editing it.
        if (!backup.open() || !backup.write(content) || !backup.commit())
            error_ = "Unable to write the backup " + backupPathOf(file).string() + ": " + backup.error();
    }
    text_ = std::move(content);
    fileName_ = file;
    kind_ = documentKindOf(file);
    modified_ = false;
    onDisk_ = diskStateOf(file);
    return true;
}

bool ScriptDocument::save()
{
    if (!hasFileName()) {
        error_ = "The document has no file name";
        return false;
    }
    platform::AtomicFileWriter writer(fileName_);
    if (!writer.open() || !writer.write(text_) || !writer.commit()) {
        error_ = "Unable to save " + fileName_.string() + ": " + writer.error();
        return false;
    }
    error_.clear();
    modified_ = false;
    onDisk_ = diskStateOf(fileName_);
    return true;
}

bool ScriptDocument::saveAs(const std::filesystem::path& file)
{
    const std::filesystem::path previous = fileName_;
    fileName_ = file;
    if (!save()) {
        fileName_ = previous;
        return false;
    }
    kind_ = documentKindOf(file);
    return true;
}

void ScriptDocument::startNew(DocumentKind kind, std::filesystem::path file)
{
    text_.clear();
    fileName_ = std::move(file);
    kind_ = kind;
    modified_ = false;
    onDisk_ = diskStateOf(fileName_);
}

void ScriptDocument::setText(std::string text)
{
    if (text == text_)
        return;
    text_ = std::move(text);
    modified_ = true;
}

bool mayReplaceFileOnDisk(const ScriptDocument& document)
{
    if (!document.changedOnDisk()) return true;
    const std::string file = document.fileName().string();
    const std::string question =
        file + std::string(platform::inInterfaceLanguage(
                   {" has been changed on disk since it was read.\nReplace it with the text of this window?",
                    " a \u00e9t\u00e9 modifi\u00e9 sur le disque depuis sa lecture.\n"
                    "Le remplacer par le texte de cette fen\u00eatre ?"}));
    namespace mb = platform::mb;
    return platform::ui().messageBox(question, "Movalt", mb::YesNo | mb::IconWarning | mb::DefaultButton2, nullptr) ==
           mb::IdYes;
}

}  // namespace movalt::ide
