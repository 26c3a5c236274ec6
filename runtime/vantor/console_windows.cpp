#include "runtime/vantor/console_windows.h"

#include <cstdio>

#include "engine/output_window.h"

namespace movalt::vantor {

void StandardOutputPane::replaceSelection(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

ConsoleWindows::ConsoleWindows()
{
    // Each line reaches whoever reads the output as soon as it is complete.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    platform::installUi(&ui_);
}

ConsoleWindows::~ConsoleWindows()
{
    std::fflush(stdout);
    platform::installUi(nullptr);
}

void ConsoleWindows::scriptStarting(const std::string&)
{
    SetOutputWindow(&pane_, -1);
}

void ConsoleWindows::scriptEnded()
{
    std::fflush(stdout);
    SetOutputWindow(nullptr, -1);
}

}  // namespace movalt::vantor
