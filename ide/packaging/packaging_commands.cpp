#include "ide/packaging/packaging_commands.h"

#include "engine/host_link.h"
#include "engine/messages.h"
#include "ide/packaging/key_code.h"
#include "ide/packaging/script_package.h"
#include "ide/packaging/stand_alone_folder.h"
#include "ide/project/ui_language.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "platform/ui_services.h"

namespace movalt::ide {

namespace {

void showError(const std::string& text)
{
    platform::ui().messageBox(text, "Error", platform::mb::Ok | platform::mb::IconError, GetAppPointer());
}

std::string replaced(std::string format, const std::string& value)
{
    if (const auto at = format.find("%s"); at != std::string::npos)
        format.replace(at, 2, value);
    return format;
}

bool compiled(const PackagingDocument& document, const CompileBeforePackaging& compile)
{
    if (document.path.empty())
        return false;
    return !compile || compile();
}

std::optional<StandAloneResult> buildFolder(const PackagingDocument& document, const std::string& folderName,
                                            const std::filesystem::path& programFolder)
{
    StandAloneRequest request;
    request.document = document.path;
    request.folderName = folderName;
    request.fileList = document.fileList;
    request.includeSources = document.includeSources;
    request.programFolder = programFolder;
    request.modules = loadedModuleFiles();
    request.scriptFiles = compiledScriptFiles();
    StandAloneResult result = makeStandAlone(request);
    if (!result.succeeded) {
        showError(result.error);
        return std::nullopt;
    }
    return result;
}

std::string failedCopiesText(const StandAloneResult& result)
{
    std::string text;
    if (result.failedCopies.empty())
        return text;
    text = inUiLanguage("\n\nNot copied:", "\n\nNon copiés :");
    for (const std::string& failure : result.failedCopies)
        text += "\n" + failure;
    return text;
}

}  // namespace

bool makePackageCommand(const PackagingDocument& document, const CompileBeforePackaging& compile)
{
    if (!compiled(document, compile))
        return false;
    const int32_t keyCode = askKeyCode(3);
    const PackageResult result = makePackage(document.path, keyCode);
    if (!result.succeeded()) {
        showError(result.error);
        return false;
    }
    platform::ui().messageBox(replaced(engine::message(engine::Message::FileCreated), result.package.string()),
                              engine::message(engine::Message::CompileStatus), platform::mb::Ok, GetAppPointer());
    return true;
}

bool makeExeCommand(PackagingDocument document, const std::filesystem::path& programFolder,
                    const CompileBeforePackaging& compile, const ReviewFiles& review)
{
    if (!compiled(document, compile))
        return false;
    if (review)
        review(document);
    const auto result = buildFolder(document, "EXE", programFolder);
    if (!result)
        return false;
    const std::string text = replaced(inUiLanguage("Exe file and all dlls are located in <%s> folder",
                                                   "Le fichier EXE ainsi que les DLLs sont situés dans le répertoire <%s>"),
                                      result->folder.string());
    platform::ui().messageBox(text + failedCopiesText(*result), "Information",
                              platform::mb::Ok | platform::mb::IconInformation, GetAppPointer());
    platform::ui().openUrl(result->folder.string());
    return true;
}

std::optional<std::filesystem::path> makeInstallCommand(const PackagingDocument& document, const InstallSetup& setup,
                                                        const std::filesystem::path& programFolder,
                                                        const CompileBeforePackaging& compile)
{
    // The name is checked before anything is built in a folder of that name.
    if (std::string error = installSetupError(setup); !error.empty()) {
        showError(error);
        return std::nullopt;
    }
    if (!compiled(document, compile))
        return std::nullopt;
    const auto folder = buildFolder(document, setup.applicationName, programFolder);
    if (!folder)
        return std::nullopt;
    InstallScriptInput input{document.path, setup, document.fileList, document.includeSources,
                             shippedModules(loadedModuleFiles(), programFolder), compiledScriptFiles()};
    std::string error;
    const auto script = writeInstallScript(input, error);
    if (script.empty()) {
        showError(error);
        return std::nullopt;
    }
    platform::ui().messageBox(inUiLanguage("To use this option, you should install INNO SETUP sofware",
                                           "Pour utiliser cette fonction, vous devez installer INNO SETUP"),
                              inUiLanguage("Warning", "Attention"), platform::mb::Ok | platform::mb::IconInformation,
                              GetAppPointer());
    return script;
}

bool saveWithIncludesCommand(const PackagingDocument& document)
{
    if (document.path.empty())
        return false;
    std::string chosen;
    if (!platform::MyGetSaveFileName(chosen, "Movalt File|*.kzs", GetAppPointer(), "KZS",
                                     document.path.parent_path().c_str(), true, nullptr))
        return false;
    if (!saveWithIncludes(document.path, chosen)) {
        showError("Unable to write \"" + chosen + "\" with the includes of \"" + document.path.string() + "\".");
        return false;
    }
    return true;
}

std::optional<std::string> importPackageCommand(const std::filesystem::path& package)
{
    const int32_t keyCode = askKeyCode(259);
    ImportResult result = readPackage(package, keyCode);
    if (!result.text) {
        platform::ui().messageBox(result.error, engine::message(engine::Message::Error),
                                  platform::mb::Ok | platform::mb::IconWarning, GetAppPointer());
        return std::nullopt;
    }
    return std::move(result.text);
}

}  // namespace movalt::ide
