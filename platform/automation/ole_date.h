#pragma once

#include <optional>
#include <string>
#include <string_view>

// Automation dates: days since 30 December 1899 (negative before it), the time of day as the
// fraction, which counts forward from midnight whatever the sign of the day.
namespace movalt::automation {

// The dates that automation values may hold: years 100 to 9999.
inline constexpr double oleDateMin = -657434.0;
inline constexpr double oleDateEnd = 2958466.0;

// The date as the English (United States) text of automation calls: "M/D/YYYY", followed by
// " h:mm:ss AM" or " PM" when there is a time of day; the time alone on day 0. Empty for a date
// outside the range.
std::string oleDateText(double date);
// Reads the forms that oleDateText writes (date or time optional, seconds optional); none for any other
// text or a day that does not exist.
std::optional<double> parseOleDateText(std::string_view text);

}  // namespace movalt::automation
