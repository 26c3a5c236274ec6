#include "platform/testing/string_pane.h"

#include <algorithm>
#include <fstream>

namespace movalt::platform::testing {

void StringPane::clear()
{
    text.clear();
    selectionStart = selectionEnd = 0;
}

void StringPane::replaceSelection(std::string_view inserted)
{
    const auto size = static_cast<int>(text.size());
    const int start = std::clamp(std::min(selectionStart, selectionEnd), 0, size);
    const int end = std::clamp(std::max(selectionStart, selectionEnd), 0, size);
    text.replace(start, end - start, inserted);
    selectionStart = selectionEnd = start + static_cast<int>(inserted.size());
    modified = true;
}

void StringPane::setSelection(int start, int end)
{
    selectionStart = start;
    selectionEnd = end;
}

int StringPane::lineCount() const
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

int StringPane::lineLength(int line) const
{
    size_t start = 0;
    for (int i = 0; i < line; ++i) {
        start = text.find('\n', start);
        if (start == std::string::npos) return 0;
        ++start;
    }
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    return static_cast<int>(end - start);
}

bool StringPane::write(const std::string& name)
{
    std::ofstream out(name, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

void StringPane::copySelection()
{
    ++copies;
    const auto size = static_cast<int>(text.size());
    const int start = std::clamp(std::min(selectionStart, selectionEnd), 0, size);
    const int end = std::clamp(std::max(selectionStart, selectionEnd), 0, size);
    if (end > start) clipboard = text.substr(start, end - start);
}

}  // namespace movalt::platform::testing
