#include "designer/properties/library_name_check.h"

#include "designer/core/library_generator.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui_services.h"

#include <filesystem>
#include <fstream>

namespace movalt::designer {

namespace {

// Where the library of that name would be written: in the document's folder, or in the current
// one while the document has no file.
std::string libraryTarget(const DialogDocument& document, const std::string& name)
{
    if (std::filesystem::path(name).is_absolute()) return name;
    return document.folder() + name;
}

// The message with the name in place of its "%s", when it has one.
std::string withName(std::string_view text, const std::string& name)
{
    std::string result(text);
    if (size_t at = result.find("%s"); at != std::string::npos) result.replace(at, 2, name);
    return result;
}

bool readableFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::ifstream(path).is_open();
}

}  // namespace

bool libraryNameAccepted(const DialogDocument& document, const std::string& name, Language language)
{
    if (name.empty() || name == document.dialog.libraryName || libraryNameStaysInFolder(document, name)) return true;
    const char* text = language == Language::English
                           ? "The library \"%s\" must lie in the dialog's folder."
                           : "La bibliothèque \"%s\" doit se trouver dans le dossier de la boite de dialogue.";
    platform::ui().messageBox(withName(text, name), message(31, language),
                              platform::mb::Ok | platform::mb::IconError, nullptr);
    return false;
}

void confirmLibraryOverwrite(const DialogDocument& document, std::string& name, Language language)
{
    if (name.empty() || platform::equalsNoCase(name, document.dialog.libraryName)) return;
    if (!readableFile(libraryTarget(document, name))) return;
    int answer = platform::ui().messageBox(withName(message(23, language), name), message(20, language),
                                           platform::mb::YesNo | platform::mb::IconQuestion, nullptr);
    if (answer != platform::mb::IdYes) name.clear();
}

}  // namespace movalt::designer
