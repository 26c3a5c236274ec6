/*
 * Serves a run without windows: script text goes through a pane to standard output, and error
 * reports go to standard error. The pane is registered from scriptStarting until scriptEnded.
 */
#include "runtime/vantor/console_windows.h"

#include <cstdio>

#include "engine/output_window.h"

namespace movalt::vantor {

void StandardOutputPane::replaceSelection(std::string_view text)
{
    for (const char c : text) {
        // A CR waits for the next character, even one from a later call: "a\r\nb" comes out as
        // "a\nb", while "a\rb" keeps its CR.
        if (pendingReturn_ && c != '\n') std::fputc('\r', stdout);
        pendingReturn_ = c == '\r';
        if (!pendingReturn_) std::fputc(c, stdout);
    }
}

void StandardOutputPane::finish()
{
    if (pendingReturn_) std::fputc('\r', stdout);
    pendingReturn_ = false;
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
    // Must precede the flush, so that a held CR goes out too and none is carried into another run.
    pane_.finish();
    std::fflush(stdout);
    SetOutputWindow(nullptr, -1);
}

void ConsoleWindows::listErrors(const TErrorReport* reports, int count)
{
    for (int i = 0; i < count; ++i)
        std::fprintf(stderr, "%s:%d: %s\n", reports[i].file, static_cast<int>(reports[i].line), reports[i].message);
    std::fflush(stderr);
}

}  // namespace movalt::vantor
