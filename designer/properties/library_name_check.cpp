/*
 * Vets a library name before the dialog stores it, in two steps that the caller runs in order. The
 * first refuses a name that leads out of the document's folder; the second asks before an existing
 * file is taken over and may empty the name.
 */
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
    // The parts are joined as they are, so any separator has to come from folder().
    return document.folder() + name;
}

bool readableFile(const std::string& path)
{
    // With an error code, a failed lookup yields false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::ifstream(path).is_open();
}

}  // namespace

bool libraryNameAccepted(const DialogDocument& document, const std::string& name)
{
    // The comparison with the current name is exact here, while the overwrite check ignores letter
    // case.
    if (name.empty() || name == document.dialog.libraryName || libraryNameStaysInFolder(document, name)) return true;
    const std::string_view text = platform::inInterfaceLanguage(
        {"The library \"%s\" must lie in the dialog's folder.",
         "La bibliothèque \"%s\" doit se trouver dans le dossier de la boite de dialogue."});
    platform::ui().messageBox(withArgument(text, name), message(Text::Error),
                              platform::mb::Ok | platform::mb::IconError, nullptr);
    return false;
}

void confirmLibraryOverwrite(const DialogDocument& document, std::string& name)
{
    if (name.empty() || platform::equalsNoCase(name, document.dialog.libraryName)) return;
    if (!readableFile(libraryTarget(document, name))) return;
    int answer = platform::ui().messageBox(messageWith(Text::FileExistsReplace, name), message(Text::Warning),
                                           platform::mb::YesNo | platform::mb::IconQuestion, nullptr);
    // Any answer but Yes counts as No.
    if (answer != platform::mb::IdYes) name.clear();
}

}  // namespace movalt::designer
