#include "data/definition_lines.h"

#include <algorithm>

#include "data/number_text.h"

namespace movalt::data {

bool splitKeyedLine(std::string_view line, KeyedLine& keyed)
{
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    keyed.key = line.substr(0, colon);
    keyed.value = line.substr(colon + 1);
    return true;
}

int32_t labelNumber(std::string_view key)
{
    if (key.size() < 2 || key.front() != '#') return 0;
    const std::string_view digits = key.substr(1);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    bool parsed = false;
    const int32_t n = leadingInteger(digits, &parsed);
    return parsed && n > 0 ? n : 0;
}

std::vector<std::string_view> pieces(std::string_view value, std::string_view separators)
{
    std::vector<std::string_view> found;
    while (!value.empty()) {
        const size_t start = value.find_first_not_of(separators);
        if (start == std::string_view::npos) break;
        value.remove_prefix(start);
        const size_t end = value.find_first_of(separators);
        found.push_back(value.substr(0, end));
        value = end == std::string_view::npos ? std::string_view() : value.substr(end);
    }
    return found;
}

EventValue parseEventValue(std::string_view value)
{
    const std::vector<std::string_view> parts = pieces(value, ",");
    EventValue event;
    event.text = parts.empty() ? "Event" : std::string(parts[0]);
    bool parsed = false;
    if (parts.size() >= 2) {
        const int32_t frame = leadingInteger(parts[1], &parsed);
        if (parsed) event.frame = frame;
    }
    return event;
}

}  // namespace movalt::data
