#include "platform/automation/ole_date.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace movalt::automation {

namespace {

using namespace std::chrono;

constexpr sys_days oleEpoch = sys_days{year{1899} / December / 30};
constexpr long long secondsPerDay = 86400;

// Reads an unsigned decimal number at pos; none when there is no digit.
std::optional<int> readNumber(std::string_view text, size_t& pos)
{
    int value = 0;
    const size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 9)
        value = value * 10 + (text[pos++] - '0');
    if (pos == start) return std::nullopt;
    return value;
}

bool skip(std::string_view text, size_t& pos, char c)
{
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

std::string oleDateText(double date)
{
    if (!(date >= oleDateMin && date < oleDateEnd)) return {};
    const double dayPart = std::trunc(date);
    long long seconds = std::llround(std::fabs(date - dayPart) * secondsPerDay);
    long long day = static_cast<long long>(dayPart);
    if (seconds >= secondsPerDay) {
        seconds -= secondsPerDay;
        day += date < 0 ? -1 : 1;
    }
    std::string text;
    char buffer[64];
    if (day != 0 || seconds == 0) {
        const year_month_day ymd{oleEpoch + days{day}};
        std::snprintf(buffer, sizeof buffer, "%u/%u/%d", static_cast<unsigned>(ymd.month()),
                      static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()));
        text = buffer;
    }
    if (seconds != 0) {
        const long long hour = seconds / 3600;
        std::snprintf(buffer, sizeof buffer, "%s%lld:%02lld:%02lld %s", text.empty() ? "" : " ",
                      hour % 12 == 0 ? 12 : hour % 12, seconds / 60 % 60, seconds % 60,
                      hour < 12 ? "AM" : "PM");
        text += buffer;
    }
    return text;
}

std::optional<double> parseOleDateText(std::string_view text)
{
    size_t pos = 0;
    double dayNumber = 0.0;
    const bool timeOnly = text.find('/') == std::string_view::npos;
    if (!timeOnly) {
        const auto m = readNumber(text, pos);
        if (!m || !skip(text, pos, '/')) return std::nullopt;
        const auto d = readNumber(text, pos);
        if (!d || !skip(text, pos, '/')) return std::nullopt;
        const auto y = readNumber(text, pos);
        if (!y) return std::nullopt;
        const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
        if (!ymd.ok()) return std::nullopt;
        dayNumber = static_cast<double>((sys_days{ymd} - oleEpoch).count());
        if (pos == text.size()) return dayNumber;
        if (!skip(text, pos, ' ')) return std::nullopt;
    }

    const auto h = readNumber(text, pos);
    if (!h || !skip(text, pos, ':')) return std::nullopt;
    const auto mi = readNumber(text, pos);
    if (!mi) return std::nullopt;
    int s = 0;
    if (skip(text, pos, ':')) {
        const auto sec = readNumber(text, pos);
        if (!sec) return std::nullopt;
        s = *sec;
    }
    int hour = *h;
    const std::string_view rest = text.substr(pos);
    if (rest == " AM" || rest == " PM") {
        if (hour < 1 || hour > 12) return std::nullopt;
        hour = hour % 12 + (rest == " PM" ? 12 : 0);
    } else if (!rest.empty()) {
        return std::nullopt;
    }
    if (hour > 23 || *mi > 59 || s > 59) return std::nullopt;
    const double fraction = (hour * 3600 + *mi * 60 + s) / static_cast<double>(secondsPerDay);
    return dayNumber < 0 ? dayNumber - fraction : dayNumber + fraction;
}

}  // namespace movalt::automation
