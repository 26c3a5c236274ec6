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
// which the empty result says. Inline: most texts start with their digits, which it finds in a few
// instructions, fewer than a call takes.
[[gnu::always_inline]] inline std::string_view afterSign(std::string_view text, bool& negative)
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

// The value of a plain decimal number at the start of the text, digits with a point and more digits
// or without, 15 digits at most in all: those digits as an integer divided by a power of ten, two
// doubles that hold them exactly, so that the quotient is the double nearest to the number, as
// from_chars gives it. False for a text that starts otherwise, or whose number an exponent could
// continue: from_chars reads those. Fields read from a line are mostly such numbers.
bool plainDecimal(std::string_view number, double& value)
{
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr size_t mostDigits = 15;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    size_t i = 0;
    int64_t digits = 0;
    while (i < number.size() && isDigit(number[i]) && i < mostDigits) digits = digits * 10 + (number[i++] - '0');
    const size_t integerDigits = i;
    if (integerDigits == 0) return false;
    size_t fractionDigits = 0;
    if (i < number.size() && number[i] == '.') {
        ++i;
        while (i < number.size() && isDigit(number[i]) && integerDigits + fractionDigits < mostDigits) {
            digits = digits * 10 + (number[i++] - '0');
            ++fractionDigits;
        }
        if (fractionDigits == 0) return false;
    }
    // A digit left over is one too many; an exponent would scale the number.
    if (i < number.size() && (isDigit(number[i]) || number[i] == 'e' || number[i] == 'E')) return false;
    value = static_cast<double>(digits) / powersOfTen[fractionDigits];
    return true;
}

// The value of the digits at the start of the number, when there are one to nine of them, which no
// int32_t overflows: the integers of most fields. False for any other number, which from_chars reads.
bool shortInteger(std::string_view number, int32_t& value)
{
    constexpr size_t mostDigits = 9;
    size_t i = 0;
    int32_t digits = 0;
    while (i < number.size() && number[i] >= '0' && number[i] <= '9') {
        if (i == mostDigits) return false;
        digits = digits * 10 + (number[i++] - '0');
    }
    if (i == 0) return false;
    value = digits;
    return true;
}

}  // namespace

double leadingReal(std::string_view text, bool* parsed)
{
    bool negative = false;
    const std::string_view number = afterSign(text, negative);
    double value = 0.0;
    if (plainDecimal(number, value)) {
        if (parsed) *parsed = true;
        return negative ? -value : value;
    }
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
    int32_t digits = 0;
    if (shortInteger(number, digits)) {
        if (parsed) *parsed = true;
        return negative ? -digits : digits;
    }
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
