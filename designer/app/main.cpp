// plinth, the dialog designer: plinth [file.pnk]. A second start hands its file to the designer
// that runs already and ends.
#include "designer/app/plinth_frame.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/language.h"
#include "qt/qt_ui_services.h"
#include "toolkit/single_instance.h"

#include <filesystem>

#include <QApplication>

using namespace movalt;
using namespace movalt::designer;

namespace {

// The file named on the command line, as a full path: the designer that receives it may run in
// another folder. One pair of surrounding double quotes is taken away.
std::string fileArgument(int argc, char** argv)
{
    if (argc < 2) return {};
    std::string file = argv[1];
    if (file.size() >= 2 && file.front() == '"' && file.back() == '"') file = file.substr(1, file.size() - 2);
    if (file.empty()) return {};
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(file, error);
    return error ? file : full.lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    qtui::keepNumbersInCLocale();
    QApplication::setApplicationName(kProductName);

    const std::string file = fileArgument(argc, argv);
    // A start without a file hands over nothing, but still ends.
    const QString socket = toolkit::SingleInstance::socketPath(kInstanceSocketName);
    const QStringList handed = file.empty() ? QStringList() : QStringList{QString::fromStdString(file)};
    if (toolkit::SingleInstance(socket).handOver(handed)) return 0;

    qtui::QtUiServices services;
    platform::installUi(&services);
    const PlinthFiles files = plinthFiles();
    const PlinthSettings settings =
        PlinthSettings::load(platform::IniFile(files.settings), defaultLanguage(platform::userDefaultLangId()));
    DetachedLauncher launcher;
    int status = 0;
    {
        TPlinthFrame frame(settings, files, launcher, platform::programFolder());
        services.setMainWindow(&frame);
        toolkit::SingleInstance instance(socket);
        instance.listen([&frame](const QStringList& handedOver) { frame.receiveHandOver(handedOver.value(0)); });
        if (settings.zoomed)
            frame.showMaximized();
        else
            frame.show();
        if (!file.empty()) frame.openAtFirstIdle(file);
        status = QApplication::exec();
    }
    platform::installUi(nullptr);
    return status;
}
