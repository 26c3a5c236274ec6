/*
 * Reads and writes dialog files: a magic number, two version numbers, a control count, the
 * dialog's record and then the controls. Reading passes from readDialogFile, which loads the
 * bytes, to parseDialogFile, which picks the encoding, and on to readDocument, which fills a fresh
 * document; the caller's document receives it only once everything has been parsed. Format faults
 * travel as PnkFormatError up to parseDialogFile, which turns them into a message. Saving builds
 * the whole text first and updates the document only after the file is committed.
 */
#include "designer/core/pnk_file.h"

#include "designer/core/pnk_stream.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/language.h"
#include "platform/text.h"

#include <fstream>

namespace movalt::designer {

namespace {

constexpr int32_t kMagic = -123456789;
// Files of the first versions.
constexpr int32_t kOldMagic = -1234567890;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 1;
// A dialog file of 256 controls is a few tens of kilobytes.
constexpr std::streamoff kFileMax = 16 * 1024 * 1024;

// "Error reading <path>: why", in the interface language.
std::string readError(const std::string& path, std::string_view why)
{
    return messageWith(Text::ReadError, path) + ": " + std::string(why);
}

[[noreturn]] void refuse(const platform::UiText& why)
{
    throw PnkFormatError(std::string(platform::inInterfaceLanguage(why)));
}

void readDocument(PnkReader& in, DialogDocument& document)
{
    int32_t magic = in.number();
    if (magic != kMagic && magic != kOldMagic) refuse({"not a dialog file", "ce n'est pas un fichier dialogue"});
    int32_t major = in.numberIn(0, 99, {"a version", "une version"});
    int32_t minor = in.numberIn(0, 99, {"a version", "une version"});
    // Version 1.1 becomes 101. The minor number is at most 99, so two versions cannot share a
    // value.
    int32_t version = major * 100 + minor;
    int32_t count = in.numberIn(0, INT32_MAX, {"a control count", "un nombre de contrôles"});

    if (in.number() != kDialog)
        refuse({"the dialog's record is missing", "l'enregistrement de la boite de dialogue manque"});
    document.dialog.ReadBase(in);
    document.dialog.ReadExtra(in, version);
    if (!document.dialog.caption) document.dialog.MakeDefaultCaption();

    for (int32_t i = 0; i < count; ++i) {
        int32_t type = in.number();
        // The record has to be read all the same, since the next control starts where it ends.
        if (type == kGeneric) {
            // Placeholders of old files: read and dropped.
            TMyControl(kGeneric, -1, {}).ReadBase(in);
            continue;
        }
        std::unique_ptr<TMyControl> control = makeControl(type, -1, {});
        // An unknown kind ends the controls: the rest of the file is not understood.
        if (!control) break;
        control->ReadBase(in);
        control->ReadExtra(in, version);
        if (!control->caption) {
            // Sets the id addControl is about to give, so that the default caption is made with
            // the final one and not with -1.
            control->id = static_cast<int32_t>(document.count());
            control->MakeDefaultCaption();
        }
        // Controls past the limit are read and dropped, so the document keeps the first 256. Below
        // the limit addControl has room, and the control just added is the last one in the list.
        if (document.count() >= kMaxControls) continue;
        std::string name = control->name;
        document.addControl(std::move(control));
        // The name stays as read until the document is edited.
        document.controls().back()->name = name;
    }
    // Done after the loop, so a radio finds its group box whichever of the two the file holds
    // first.
    document.joinRadiosToGroups();
}

std::string writeIn(const DialogDocument& document, TextEncoding encoding, bool& lostCharacters)
{
    constexpr int32_t version = kMajorVersion * 100 + kMinorVersion;
    PnkWriter out(encoding);
    // The order written here must stay the one readDocument reads.
    out.numberLine(kMagic);
    out.numberLine(kMajorVersion);
    out.numberLine(kMinorVersion);
    out.numberLine(static_cast<int32_t>(document.count()));
    document.dialog.Write(out, version);
    for (const auto& control : document.controls()) control->Write(out, version);
    lostCharacters = out.lostCharacters();
    return out.text();
}

// The text of the file and its encoding: the document's, unless a text has a character that
// encoding has not, which makes the file UTF-8 so that nothing is lost.
std::string writeText(const DialogDocument& document, TextEncoding& encoding)
{
    bool lost = false;
    // The caller gets back the encoding the returned text is really in, which may differ from the
    // document's.
    encoding = document.encoding;
    std::string text = writeIn(document, encoding, lost);
    if (!lost) return text;
    encoding = TextEncoding::Utf8;
    return writeIn(document, encoding, lost);
}

}  // namespace

std::string writeDialogFile(const DialogDocument& document)
{
    TextEncoding encoding{};
    return writeText(document, encoding);
}

bool saveDialogFile(DialogDocument& document, const std::string& path, std::string& error)
{
    TextEncoding encoding{};
    const std::string text = writeText(document, encoding);
    platform::AtomicFileWriter writer(path);
    if (!writer.open() || !writer.write(text) || !writer.commit()) {
        error = std::string(platform::inInterfaceLanguage({"Cannot save ", "Impossible d'enregistrer "})) + path + ": "
            + writer.error();
        return false;
    }
    // Reached only after the commit, so after a failed save the document still counts as modified
    // and keeps its path and encoding. A file that had to become UTF-8 is UTF-8 at the next save
    // too.
    document.path = path;
    document.encoding = encoding;
    document.modified = false;
    return true;
}

bool parseDialogFile(std::string_view text, const std::string& path, DialogDocument& document,
                     std::string& error)
{
    if (document.count() != 0) {
        error = "The document already holds controls";
        return false;
    }
    DialogDocument read;
    read.path = path;
    // Files written on Windows hold their texts in its code page, which is never well-formed UTF-8
    // once a text has an accent.
    read.encoding = platform::isUtf8(text) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    try {
        PnkReader in(text, read.encoding);
        readDocument(in, read);
    } catch (const PnkFormatError& fault) {
        error = readError(path, fault.what());
        return false;
    }
    read.modified = false;
    document.load(std::move(read));
    return true;
}

bool readDialogFile(const std::string& path, DialogDocument& document, std::string& error)
{
    std::string bare = platform::unquotedPath(path);
    std::ifstream file(bare, std::ios::binary);
    if (file) file.seekg(0, std::ios::end);
    // The position at the end of the file is its size, or -1 on failure. Knowing it first lets a
    // file over the limit be refused before memory is set aside for it.
    std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (!file || size < 0) {
        error = readError(bare, platform::inInterfaceLanguage({"the file cannot be opened",
                                                               "le fichier ne peut pas être ouvert"}));
        return false;
    }
    if (size > kFileMax) {
        error = readError(bare, platform::inInterfaceLanguage({"the file is too large for a dialog file",
                                                               "le fichier est trop grand pour un fichier dialogue"}));
        return false;
    }
    std::string text(static_cast<size_t>(size), '\0');
    file.seekg(0);
    if (!file.read(text.data(), size)) {
        error = readError(bare, platform::inInterfaceLanguage({"the file cannot be read",
                                                               "le fichier ne peut pas être lu"}));
        return false;
    }
    // The path without its quotes is the one the document keeps and later saves can use.
    return parseDialogFile(text, bare, document, error);
}

}  // namespace movalt::designer
