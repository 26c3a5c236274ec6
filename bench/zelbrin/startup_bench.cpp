// How long the development environment takes to show its main window, against Qt's own floor: the
// QApplication and a bare QMainWindow shown. Run on the display to measure (under Xvfb:
// xvfb-run -a build/bin/zelbrin_startup_bench) or offscreen. Settings and documents go to a
// temporary folder; a small script is opened, as "zelbrin walk.kzs" does.
//   zelbrin_startup_bench [repetitions]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include "engine/messages.h"
#include "ide/app/application.h"
#include "ide/app/main_frame.h"
#include "ide/app/settings.h"
#include "platform/ui_services.h"
#include "qt/qt_ui_services.h"
#include "runtime/interpreter.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double showBareWindow()
{
    const auto start = Clock::now();
    QMainWindow window;
    window.resize(1000, 720);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    return millisecondsSince(start);
}

double showZelbrin(const std::filesystem::path& folder, const std::filesystem::path& script)
{
    const auto start = Clock::now();
    InitInterpreter(nullptr);
    movalt::ide::TMDIFileApp app(movalt::ide::settingsForProgram(folder), {script.string()});
    app.InitMainWindow();
    app.show();
    (void)QTest::qWaitForWindowExposed(app.frame());
    (void)QTest::qWaitFor([&] { return app.started(); }, 5000);
    const double elapsed = millisecondsSince(start);
    CloseInterpreter();
    return elapsed;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto processStart = Clock::now();
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("movalt-zelbrin-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    setenv("XDG_DOCUMENTS_DIR", (folder / "documents").c_str(), 1);
    const std::filesystem::path script = folder / "walk.kzs";
    std::ofstream(script) << "PROCEDURE Main()\n  PRINT \"walk\", ENDL;\nEND;\n";

    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    movalt::qtui::keepNumbersInCLocale();
    const double applicationMs = millisecondsSince(processStart);
    movalt::qtui::QtUiServices services;
    movalt::platform::installUi(&services);
    _set_lang(1);

    // zelbrin first, as a real start pays the one-off costs (fonts, styles, plugins) with it.
    const double firstZelbrin = showZelbrin(folder, script);
    std::vector<double> bare;
    std::vector<double> zelbrin;
    for (int run = 0; run < repetitions; ++run) {
        bare.push_back(showBareWindow());
        zelbrin.push_back(showZelbrin(folder, script));
    }
    movalt::platform::installUi(nullptr);
    std::filesystem::remove_all(folder);

    std::printf("platform %s, %d repetitions\n", qPrintable(QApplication::platformName()), repetitions);
    std::printf("QApplication ready            %8.1f ms after the process started\n", applicationMs);
    std::printf("first zelbrin window shown    %8.1f ms (script open, first idle done)\n", firstZelbrin);
    std::printf("main window shown at start    %8.1f ms after the process started\n", applicationMs + firstZelbrin);
    std::printf("median bare QMainWindow       %8.1f ms\n", median(bare));
    std::printf("median zelbrin window         %8.1f ms   ratio %.1f\n", median(zelbrin),
                median(zelbrin) / median(bare));
    return 0;
}
