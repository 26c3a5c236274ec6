/*
 * Builds a C++ extension from the SDK template in a fixed order: read the template, ask for a
 * name, save the source, set the build options, copy the companion files, then claim the project
 * path. Each step relies on the one before, and a cancelled or failed save ends the work with the
 * options untouched. The project file itself is not written here; the result only tells the caller
 * to save it.
 */
#include "ide/editing/new_extension.h"

#include "engine/host_link.h"
#include "engine/messages.h"
#include "ide/project/ui_language.h"
#include "platform/atomic_file.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui_services.h"

namespace movalt::ide {

namespace {

int box(const std::string& text, const char* caption, unsigned type)
{
    return platform::ui().messageBox(text, caption, type, GetAppPointer());
}

std::string replaceQuestion(const std::filesystem::path& file)
{
    return "\"" + file.string() + inUiLanguage("\" already exists.\nReplace it?", "\" existe déjà.\nLe remplacer ?");
}

// Copies an SDK file beside the new source, asking before an existing file is replaced. True
// when the copy exists afterwards. A link there is reported, never replaced nor written through.
bool copyBeside(const std::filesystem::path& source, const std::filesystem::path& target)
{
    std::error_code error;
    // A template without this companion file is no error: nothing is said and the file is left out
    // of the build.
    if (!std::filesystem::is_regular_file(source, error))
        return false;
    // This test must precede the one for existence, which follows links: a link to a missing file
    // would look like a free name there.
    if (std::filesystem::is_symlink(target, error)) {
        box(platform::symbolicLinkRefusal(target) + ".", "Error", platform::mb::Ok | platform::mb::IconError);
        return false;
    }
    if (std::filesystem::exists(target, error)) {
        if (box(replaceQuestion(target), "Movalt", platform::mb::YesNo | platform::mb::IconQuestion) != platform::mb::IdYes)
            return true;
    }
    ScriptDocument content;
    // The write is told to refuse links as well, so it does not depend on the earlier test alone.
    if (!content.load(source) || !platform::writeFileReplacing(target, content.text(), platform::SymbolicLinks::Refuse)) {
        box(inUiLanguage("Unable to write \"", "Impossible d'écrire \"") + target.string() + "\".", "Error",
            platform::mb::Ok | platform::mb::IconError);
        // After a failure an older file may still be in place, and then it still belongs to the
        // build.
        return std::filesystem::exists(target, error);
    }
    return true;
}

}  // namespace

std::optional<std::string> readExtensionTemplate(const std::filesystem::path& templateFile)
{
    ScriptDocument document;
    if (!document.load(templateFile))
        return std::nullopt;
    return document.text();
}

bool isValidExtensionName(const std::filesystem::path& file)
{
    // A path ending in a separator has an empty stem, and a bare "a.cpp" is refused for want of a
    // folder to put the other files in.
    const std::string stem = file.stem().string();
    if (stem.empty() || stem == "." || stem == ".." || !file.has_parent_path())
        return false;
    return !platform::holdsControlCharacter(file.filename().string());
}

std::optional<NewExtension> newExtensionFromTemplate(const std::filesystem::path& programFolder, IdeOptions& options)
{
    const auto templates = programFolder / "SDK" / "Template";
    const auto source = templates / "default.cpp";
    // Read before the chooser opens, so that the user is not asked for a name when there is
    // nothing to save.
    auto text = readExtensionTemplate(source);
    if (!text) {
        box("Unable to find <" + source.string() + ">\nThis file is required to build an empty extension", "Error",
            platform::mb::Ok | platform::mb::IconError);
        return std::nullopt;
    }
    NewExtension extension;
    extension.document.setText(std::move(*text));
    extension.document.setKind(DocumentKind::Cpp);

    std::string chosen;
    while (platform::MyGetSaveFileName(chosen, "Cpp source|*.cpp;*.c;*.h;*.hpp;*.rc;*.rh|All files|*.*|",
                                       GetAppPointer(), "cpp", nullptr, true, nullptr)) {
        if (isValidExtensionName(chosen))
            break;
        box("\"" + chosen + inUiLanguage("\" cannot name an extension.", "\" ne peut pas nommer une extension."), "Error", platform::mb::Ok | platform::mb::IconError);
        // An empty name stands for Cancel below, so a refused name must not linger if the user
        // then cancels.
        chosen.clear();
    }
    // The chooser asked before an existing source was replaced.
    if (chosen.empty() || !extension.document.saveAs(chosen)) {
        if (!chosen.empty())
            box(extension.document.error(), "Error", platform::mb::Ok | platform::mb::IconError);
        // The document is still returned with the template's text, and the error box appears only
        // when a name was chosen but the save failed.
        return extension;
    }

    const std::filesystem::path file(chosen);
    const auto folder = file.parent_path();
    const std::string stem = file.stem().string();
    options.cpp.finalFolder = folder.string();
    options.cpp.intermediateFolder = (programFolder / "SDK" / "tmp").string();
    options.cpp.target = 0;
    options.cpp.buildType = 1;
    options.cpp.wxUse = false;
    for (const char* extensionName : {".rc", ".def"}) {
        const auto target = folder / (stem + extensionName);
        if (copyBeside(templates / (std::string("default") + extensionName), target))
            extension.addedFiles.push_back(target.string());
    }

    const auto project = folder / (stem + ".kzp");
    std::error_code error;
    if (std::filesystem::exists(project, error)) {
        // At No the source, the copied files and the C++ options stay as set above, but the
        // current project path is left alone and no save is requested.
        if (box(replaceQuestion(project), "Movalt", platform::mb::YesNo | platform::mb::IconQuestion) != platform::mb::IdYes)
            return extension;
    }
    options.currentProjectPath = project.string();
    extension.saveProject = true;
    return extension;
}

}  // namespace movalt::ide
