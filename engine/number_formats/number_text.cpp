#include "engine/number_formats/number_text.h"

#include <algorithm>
#include <charconv>

namespace movalt::number_formats {

std::string formatSignificant(double value, int digits)
{
    // Beyond about 770 digits a double has nothing more to show; the cap keeps the buffer fixed.
    digits = std::clamp(digits, 1, 800);
    char buffer[1024];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return std::string(buffer, result.ptr);
}

}  // namespace movalt::number_formats
