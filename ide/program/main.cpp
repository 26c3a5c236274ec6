// zelbrin, the development environment: zelbrin [-r] [-x] [-n] [script or project ...]
// A second start hands its command line to the running one and ends.
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>

#include "data/c3d_manufacturer.h"
#include "engine/messages.h"
#include "engine/sources/source_folders.h"
#include "ide/app/application.h"
#include "ide/app/main_frame.h"
#include "ide/app/settings.h"
#include "platform/folders.h"
#include "platform/ui_services.h"
#include "qt/qt_ui_services.h"
#include "runtime/interpreter.h"
#include "toolkit/single_instance.h"

using namespace movalt;

namespace {

// What the running instance receives: names made absolute here, since it runs in another folder.
QStringList forwardedWords(const std::vector<std::string>& words)
{
    // A word such as -r passes through unchanged, while demo.kzp typed in /home/work becomes
    // /home/work/demo.kzp. An empty word is kept, and a name that cannot be made absolute goes out
    // as typed.
    QStringList forwarded;
    for (const std::string& word : words) {
        std::error_code error;
        const bool isName = !word.empty() && word.front() != '-';
        const std::filesystem::path absolute = isName ? std::filesystem::absolute(word, error) : std::filesystem::path(word);
        forwarded << QString::fromStdString(error ? word : absolute.string());
    }
    return forwarded;
}

}  // namespace

int main(int argc, char** argv)
{
    SetC3DAppName("Movalt");
    SetC3DCompany("Movalt project");
    SetC3DVersion(4, 6, 0);
    _set_lang(ide::defaultLanguage());
    InitInterpreter(nullptr);

    QApplication application(argc, argv);
    // On Unix the QApplication constructor adopts the locale of the environment, so this call has
    // to follow it.
    qtui::keepNumbersInCLocale();
    QApplication::setApplicationName(QStringLiteral("Movalt"));

    // QApplication takes the options it knows out of argv and lowers argc, so the words are
    // collected after it and hold only what is left.
    const std::vector<std::string> words(argv + 1, argv + argc);
    const QString socket = toolkit::SingleInstance::socketPath(ide::instanceSocketName);
    // The interpreter is already initialised here, so this early way out has to close it too.
    if (toolkit::SingleInstance(socket).handOver(forwardedWords(words))) {
        CloseInterpreter();
        return 0;
    }

    ide::Settings settings = ide::settingsForProgram(platform::programFolder());
    _SetPrgmPath(settings.programFolder.c_str());
    qtui::QtUiServices services;
    platform::installUi(&services);
    int result = 0;
    {
        // Leaving the block destroys instance first and zelbrin second, so the listener ends
        // before the object it refers to, and both are gone before the UI services are removed and
        // the interpreter closes.
        ide::TMDIFileApp zelbrin(std::move(settings), words);
        zelbrin.InitMainWindow();
        services.setMainWindow(zelbrin.frame());
        services.setCommandHandler([&zelbrin](int command) { zelbrin.trigger(static_cast<ide::CommandId>(command)); });
        toolkit::SingleInstance instance(socket);
        instance.listen([&zelbrin](const QStringList& arguments) { zelbrin.CmOpenForwarded(arguments); });
        zelbrin.show();
        result = QApplication::exec();
    }
    platform::installUi(nullptr);
    CloseInterpreter();
    return result;
}
