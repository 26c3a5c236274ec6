// The run-time program started on a real display, as users start it from their desktop.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/tests/vantor_process.h"

using movalt::platform::testing::TempDir;
namespace rt = movalt::runtime::testing;

// The script sends 8005 to open the window, prints, sends 8005 again, which clears the pane
// already registered, then closes with 8006 and prints with no pane registered. Neither text may
// reach standard output.
TEST(VantorOnDisplay, WritesIntoItsOutputWindowInsteadOfStandardOutput)
{
    const rt::IsolatedHome home;
    const TempDir work;
    const std::filesystem::path script =
        work.write("window.kzs", "PROCEDURE Main()\n  SendCommand(8005, {}, 0);\n  PRINT \"in the window\", ENDL;\n"
                                 "  SendCommand(8005, {}, 0);\n  SendCommand(8006, {}, 0);\n  PRINT \"nowhere\", ENDL;\nEND;\n");
    auto environment = home.environment();
    // Naming offscreen here would make hasDisplay choose the console run; DISPLAY or
    // WAYLAND_DISPLAY must still be set.
    environment.emplace_back("QT_QPA_PLATFORM", "xcb");
    const rt::ProgramRun result = rt::runProgram(rt::vantorProgram(), {{script.string()}, {}, environment});
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.output, "") << "the windowed run does not write on standard output";
}
