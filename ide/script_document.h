#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace movalt::ide {

// What a document holds and how the editor colours it, chosen from the file's extension.
enum class DocumentKind { Script, Cpp, Resource, PlainText };

DocumentKind documentKindOf(const std::filesystem::path& file);

// The eight lines that a new script starts with, stamped with its creation time (local clock).
std::string newScriptHeader(const std::tm& created);
// The line (0-based) where the caret waits in a new script: the empty line of Main.
constexpr int newScriptCaretLine = 6;

// The text of one source file shown by the development environment, kept as the bytes of the
// file so that saving writes back exactly what was read plus the user's edits. It has no widget:
// editors show it, and several may show the same one.
class ScriptDocument {
public:
    ScriptDocument() = default;

    // Reads the whole file: a regular file of at most 64 MiB, which is never cut. On failure (with
    // error()) the document is unchanged. With backups on, a copy of what was read is kept beside
    // it as "<name>.bak" ("a.cpp.bak"), so that the backups of a.cpp, a.h and a.kzs never replace
    // one another; the copy has the file's permissions and never goes through a symbolic link.
    bool load(const std::filesystem::path& file);
    // Writes the text through the atomic writer: on failure the file on disk is untouched and the
    // document keeps its text and modified flag.
    bool save();
    bool saveAs(const std::filesystem::path& file);

    // Starts an empty, unmodified document of a kind, named file (or untitled): a new document,
    // or one whose file could not be read, which saving then writes.
    void startNew(DocumentKind kind, std::filesystem::path file = {});

    // Keeps the text but no file name, so that saving asks for one (an imported program).
    void forgetFileName()
    {
        fileName_.clear();
        onDisk_.reset();
    }

    // Whether another program (or another window) has written the file since this document last
    // read or wrote it, so that saving would replace that work. A file that was removed meanwhile
    // is not replaced by saving: it is written anew.
    bool changedOnDisk() const;

    const std::string& text() const { return text_; }
    // Replaces the text; marks the document modified when it differs.
    void setText(std::string text);

    const std::filesystem::path& fileName() const { return fileName_; }
    bool hasFileName() const { return !fileName_.empty(); }
    DocumentKind kind() const { return kind_; }
    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    // A text made from a template before it has a file name takes the kind of what it will be.
    void setKind(DocumentKind kind) { kind_ = kind; }
    void setBackupOnRead(bool backup) { backupOnRead_ = backup; }

    // The text of the last failure, for the user.
    const std::string& error() const { return error_; }

    static std::filesystem::path backupPathOf(const std::filesystem::path& file);

private:
    // What the file on disk looked like when this document last read or wrote it.
    struct DiskState {
        bool exists = false;
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        bool operator==(const DiskState&) const = default;
    };
    static DiskState diskStateOf(const std::filesystem::path& file);

    std::string text_;
    std::filesystem::path fileName_;
    DocumentKind kind_ = DocumentKind::PlainText;
    bool modified_ = false;
    bool backupOnRead_ = false;
    std::string error_;
    std::optional<DiskState> onDisk_;
};

// Before a save over the document's file: when the file changed on disk since the document last
// read or wrote it, asks the user whether to replace it. True when saving may go on.
bool mayReplaceFileOnDisk(const ScriptDocument& document);

}  // namespace movalt::ide
