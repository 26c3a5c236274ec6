// vantor runs one script source (.kzs) or package (.kqx) and ends: vantor [--console] [path].
// Without a path it runs the package of its own name beside it.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/messages.h"
#include "engine/run_time_errors.h"
#include "engine/sources/source_folders.h"
#include "platform/folders.h"
#include "platform/language.h"
#include "runtime/interpreter.h"
#include "runtime/vantor/console_windows.h"
#include "runtime/vantor/extension_start_up.h"
#include "runtime/vantor/run_time_program.h"
#include "runtime/vantor/start_up.h"
#include "runtime/vantor/windows_module.h"

using namespace movalt::vantor;

namespace {

// Without a display (or with Qt's offscreen platform) the program is a command-line tool.
bool hasDisplay()
{
    const char* platformName = std::getenv("QT_QPA_PLATFORM");
    if (platformName && std::strcmp(platformName, "offscreen") == 0) return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

int runProgram(const StartUp& startUp, ProgramWindows& windows)
{
    ReadExtensionOption(startUp.settingsPath, startUp.programFolder);
    RunTimeProgram program(startUp, windows);
    const RunStatus status = program.runCommandLine();
    CloseInterpreter();
    return static_cast<int>(status);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    bool console = !arguments.empty() && arguments.front() == "--console";
    if (console) arguments.erase(arguments.begin());
    console = console || !hasDisplay();

    InitInterpreter(nullptr);
    // The engine's own texts (out of memory, say) speak the user's language like the rest.
    _set_lang(movalt::platform::isFrenchLangId(movalt::platform::userDefaultLangId()) ? 0 : 1);
    // Check-mode boxes (math errors, user stops) stay silent until a script asks for them.
    _SetUserError(0);
    _SetDebug(0);
    const std::filesystem::path ownName = std::filesystem::path(argc > 0 ? argv[0] : "vantor").filename();
    const StartUp startUp = findStartUp(movalt::platform::programFolder() / ownName, arguments);
    _SetPrgmPath(startUp.programFolder.c_str());

    if (!console) {
        if (const auto windows = openProgramWindows(argc, argv)) return runProgram(startUp, *windows);
    }
    ConsoleWindows windows;
    return runProgram(startUp, windows);
}
