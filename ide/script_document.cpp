#include "ide/script_document.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/messages.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "platform/language.h"

namespace movalt::ide {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole file in one string: no line or size limit, so nothing is ever cut.
bool readWholeFile(const std::filesystem::path& file, std::string& content, std::string& error)
{
    std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(file.c_str(), "rb"));
    if (!stream) {
        error = "Unable to open " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    std::string bytes;
    char buffer[1 << 16];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0)
        bytes.append(buffer, count);
    if (std::ferror(stream.get())) {
        error = "Unable to read " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    content = std::move(bytes);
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
    if (!readWholeFile(file, content, error_))
        return false;
    if (backupOnRead_ && !platform::writeFileReplacing(backupPathOf(file), content)) {
        // The file itself was read: a missing backup must not keep the user from editing it.
        error_ = "Unable to write the backup " + backupPathOf(file).string();
    } else {
        error_.clear();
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
