#include "platform/headless_ui.h"

#include <unistd.h>

#include "platform/console_progress_bar.h"
#include "platform/message_box.h"

namespace movalt::platform {

HeadlessUi::HeadlessUi(std::FILE* errors) : errors_(errors) {}

int HeadlessUi::messageBox(std::string_view text, std::string_view caption, unsigned type,
                           HostApplication*)
{
    // The lines after the first are indented, so that a reader (or a program) sees where each box
    // ends.
    std::fprintf(errors_, "%.*s: ", static_cast<int>(caption.size()), caption.data());
    for (const char c : text) {
        if (c == '\r') continue;
        std::fputc(c, errors_);
        if (c == '\n') std::fputs("    ", errors_);
    }
    std::fputc('\n', errors_);
    std::fflush(errors_);
    return mb::defaultAnswer(type);
}

bool HeadlessUi::askString(std::string& value, std::string_view, int maxLength, HostApplication*)
{
    // The default answer is the proposal, confirmed.
    if (maxLength >= 0 && value.size() > static_cast<size_t>(maxLength)) value.resize(maxLength);
    return true;
}

void HeadlessUi::pause(std::string_view caption, HostApplication* owner)
{
    messageBox(caption, "User Break", mb::IconInformation, owner);
}

void HeadlessUi::hostCommand(int command)
{
    if (onCommand_) onCommand_(command);
}

std::unique_ptr<ProgressView> HeadlessUi::createProgressView(HostApplication*)
{
    return std::make_unique<ConsoleProgressBar>(errors_, isatty(fileno(errors_)) != 0);
}

bool HeadlessUi::openUrl(std::string_view target)
{
    std::fprintf(errors_, "Open: %.*s\n", static_cast<int>(target.size()), target.data());
    std::fflush(errors_);
    return false;
}

}  // namespace movalt::platform
