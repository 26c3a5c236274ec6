#include "data/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace movalt::data {

void appendGeneral(std::string& out, double value, int digits)
{
    char buffer[40];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, std::clamp(digits, 1, 17));
    out.append(buffer, result.ptr);
}

std::string formatGeneral(double value, int digits)
{
    std::string text;
    appendGeneral(text, value, digits);
    return text;
}

namespace {

bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Where the digits of a text start: blanks skipped and one sign read. A second sign is no number,
// which the empty result says.
std::string_view afterSign(std::string_view text, bool& negative)
{
    size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) return {};
    return text.substr(pos);
}

// What atof gives for a number beyond a double: infinity, or zero for a tiny one.
double outOfRange(std::string_view number)
{
    const size_t exponent = number.find_first_of("eE");
    if (exponent != std::string_view::npos)
        return number.substr(exponent + 1).starts_with('-') ? 0.0 : HUGE_VAL;
    const std::string_view integerPart = number.substr(0, number.find('.'));
    return integerPart.find_first_not_of('0') == std::string_view::npos ? 0.0 : HUGE_VAL;
}

}  // namespace

double leadingReal(std::string_view text, bool* parsed)
{
    bool negative = false;
    const std::string_view number = afterSign(text, negative);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (parsed) *parsed = result.ec != std::errc::invalid_argument;
    if (result.ec == std::errc::invalid_argument) return 0.0;
    if (result.ec == std::errc::result_out_of_range) value = outOfRange({number.data(), result.ptr});
    return negative ? -value : value;
}

int32_t leadingInteger(std::string_view text, bool* parsed)
{
    bool negative = false;
    const std::string_view number = afterSign(text, negative);
    int64_t value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (parsed) *parsed = result.ec != std::errc::invalid_argument;
    if (result.ec == std::errc::invalid_argument) return 0;
    if (result.ec == std::errc::result_out_of_range) value = std::numeric_limits<int64_t>::max();
    if (negative) value = -value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace movalt::data
