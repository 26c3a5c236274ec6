// Times a script loop of 1,000,000 gauge updates with the progress window shown against the same
// loop with no gauge (UpdateGauge then only answers that nobody cancelled), with and without a
// text for the gauge's label, and a loop that calls nothing; prints the best of seven times and
// the ratios. The window is the Qt one of the
// programs: run it with a display, or with QT_QPA_PLATFORM=offscreen.
#include <cstdio>
#include <fstream>
#include <string>

#include <QApplication>

#include "bench/common/script_timing.h"
#include "platform/testing/temp_dir.h"
#include "platform/ui_services.h"
#include "qt/qt_ui_services.h"
#include "runtime/builtin_table.h"

namespace {

constexpr const char* updates = "1000000";

std::string program(const std::string& before, const std::string& body, const std::string& after)
{
    return "PROCEDURE Main()\n  VAR i, s;\n  s := 0;\n  " + before + "\n  FOR i := 1 TO " + updates + " DO " + body +
           " s := s + 1; END;\n  " + after + "\n  PRINT s;\nEND;\n";
}

double best(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file) << text;
    double result = -1;
    for (int round = 0; round < 7; ++round) {
        // The programs' own services, in place of those of the test host.
        movalt::qtui::QtUiServices services;
        const movalt::bench::ScriptTiming run =
            movalt::bench::timeScript(file, [&services] { movalt::platform::installUi(&services); });
        movalt::platform::installUi(nullptr);
        if (run.seconds >= 0 && (result < 0 || run.seconds < result)) result = run.seconds;
    }
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    movalt::qtui::keepNumbersInCLocale();
    RegisterBuiltins();
    movalt::platform::testing::TempDir dir;
    const std::string max = updates;
    const std::string create = "CreateGauge(\"Counting\", " + max + ");";
    std::printf("%s updates          gauge shown   no gauge   ratio\n", updates);
    for (const char* text : {"NIL", "\"Counting\""}) {
        const std::string update = std::string("UpdateGauge(i, ") + text + ");";
        const double shown = best(dir / "shown.kzs", program(create, update, "DeleteGauge();"));
        const double none = best(dir / "none.kzs", program("", update, ""));
        std::printf("label %-12s %12.3f s %8.3f s %7.2f\n", text, shown, none, shown / none);
    }
    std::printf("the loop without the call: %.3f s\n", best(dir / "bare.kzs", program("", "", "")));
    return 0;
}
