#include "engine/number_formats/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace movalt::number_formats {

std::string formatSignificant(double value, int digits)
{
    // Beyond about 770 digits a double has nothing more to show; the cap keeps the buffer fixed.
    digits = std::clamp(digits, 1, 800);
    char buffer[1024];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return std::string(buffer, result.ptr);
}

namespace {

// What atof gives for a number too large or too small for a double: infinity or zero.
double outOfRange(std::string_view number)
{
    const size_t exponent = number.find_first_of("eE");
    if (exponent != std::string_view::npos)
        return number.substr(exponent + 1).starts_with('-') ? 0.0 : HUGE_VAL;
    const std::string_view integerPart = number.substr(0, number.find('.'));
    return integerPart.find_first_not_of('0') == std::string_view::npos ? 0.0 : HUGE_VAL;
}

}  // namespace

double parseLeadingReal(std::string_view text)
{
    size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    // A second sign is not part of a number.
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) return 0.0;
    double value = 0.0;
    const char* start = text.data() + pos;
    const auto result = std::from_chars(start, text.data() + text.size(), value);
    if (result.ec == std::errc::invalid_argument) return 0.0;
    if (result.ec == std::errc::result_out_of_range) value = outOfRange({start, result.ptr});
    return negative ? -value : value;
}

}  // namespace movalt::number_formats
