#include "platform/file_dialogs.h"

#include "platform/language.h"
#include "platform/ui_services.h"

namespace movalt::platform {

const char* const kDataFileFilter = "Fichiers de données|*.tx?;*.tr?;*.c3d;*.ric;*.rif;*.emg;*.ang|";

namespace {

bool chooseFile(std::string& file, FileChoice& choice, const char* filter, HostApplication* app,
                const char* initialFolder, bool clearFile)
{
    if (clearFile) file.clear();
    choice.filter = filter ? filter : kDataFileFilter;
    choice.folder = initialFolder ? initialFolder : "";
    choice.proposedName = file;
    if (!ui().chooseFiles(choice, app) || choice.chosen.empty()) return false;
    file = choice.chosen.front();
    return true;
}

}  // namespace

bool MyGetOpenFileName(std::string& file, const char* filter, HostApplication* app, const char* initialFolder,
                       bool clearFile, const char* title)
{
    FileChoice choice;
    choice.kind = FileChoice::Kind::OpenFile;
    choice.title = title ? title : inInterfaceLanguage({"Open a file", "Ouvrir un fichier"});
    return chooseFile(file, choice, filter, app, initialFolder, clearFile);
}

bool MyGetSaveFileName(std::string& file, const char* filter, HostApplication* app, const char* defaultExtension,
                       const char* initialFolder, bool clearFile, const char* title)
{
    FileChoice choice;
    choice.kind = FileChoice::Kind::SaveFile;
    choice.title = title ? title : inInterfaceLanguage({"Save a file", "Sauvegarder un fichier"});
    choice.defaultExtension = defaultExtension ? defaultExtension : "";
    return chooseFile(file, choice, filter, app, initialFolder, clearFile);
}

}  // namespace movalt::platform
