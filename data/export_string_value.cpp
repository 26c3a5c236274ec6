#include "data/export_string_value.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The decimal separator of the user's locale, read without touching the process locale.
std::string userDecimalSeparator()
{
    std::string separator = ".";
    if (locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr))) {
        const char* radix = nl_langinfo_l(RADIXCHAR, user);
        if (radix && *radix) separator = radix;
        freelocale(user);
    }
    return separator;
}

std::string printed(const char* format, int precision, double value)
{
    char text[512];
    std::snprintf(text, sizeof(text), format, precision, value);
    return text;
}

}  // namespace

std::string ExportStringValue(double value, int digits)
{
    if (std::fabs(value) < 1e-10) value = 0.0;
    digits = std::clamp(digits, 0, 17);
    std::string text = printed("%.*g", std::max(digits, 1), value);
    const std::string separator = userDecimalSeparator();
    if (text.find_first_of("eni") == std::string::npos) {
        // The rounded value, shown with a fixed number of decimals.
        double rounded = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), rounded);
        text = printed("%.*f", digits, rounded);
    }
    if (const auto point = text.find('.'); point != std::string::npos) text.replace(point, 1, separator);
    return text;
}
