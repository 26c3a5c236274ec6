#include "platform/console_progress_bar.h"

#include <algorithm>

namespace movalt::platform {

namespace {
constexpr int barWidth = 30;
}

ConsoleProgressBar::ConsoleProgressBar(std::FILE* stream, bool isTerminal)
    : stream_(stream), enabled_(isTerminal)
{
}

ConsoleProgressBar::~ConsoleProgressBar()
{
    if (enabled_ && !drawn_.empty()) {
        std::fputs("\r\033[K", stream_);
        std::fflush(stream_);
    }
}

void ConsoleProgressBar::show()
{
    shown_ = true;
    redraw();
}

void ConsoleProgressBar::setRange(int maximum)
{
    maximum_ = maximum;
    redraw();
}

void ConsoleProgressBar::setValue(int value)
{
    value_ = value;
    redraw();
}

void ConsoleProgressBar::setCaption(const std::string& caption)
{
    caption_ = caption;
    redraw();
}

void ConsoleProgressBar::setLabel(const std::string& label)
{
    label_ = label;
    redraw();
}

std::string ConsoleProgressBar::line() const
{
    const double fraction =
        maximum_ > 0 ? std::clamp(static_cast<double>(value_) / maximum_, 0.0, 1.0) : 0.0;
    const int filled = static_cast<int>(fraction * barWidth);
    std::string text = "[" + std::string(filled, '#') + std::string(barWidth - filled, '-') + "] ";
    text += caption_;
    if (!label_.empty()) text += " " + label_;
    return text;
}

void ConsoleProgressBar::redraw()
{
    if (!enabled_ || !shown_) return;
    std::string text = line();
    if (text == drawn_) return;
    drawn_ = std::move(text);
    std::fprintf(stream_, "\r\033[K%s", drawn_.c_str());
    std::fflush(stream_);
}

}  // namespace movalt::platform
