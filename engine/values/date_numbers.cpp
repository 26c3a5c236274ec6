#include "engine/values/date_numbers.h"

namespace movalt::values {

namespace {

// Days before 1 January of year n + 1 (integer divisions truncating, as the language does).
int64_t daysOfYears(int64_t n)
{
    return 365 * n + n / 4 - n / 100 + n / 400;
}

// Days before the first of the month, counted as if February had 30 days.
int64_t daysOfMonths(int64_t month)
{
    return (3057 * month - 3007) / 100;
}

}  // namespace

bool isLeapYear(int64_t year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

int32_t dayNumber(const CalendarDate& date)
{
    const int64_t february = date.month > 2 ? (isLeapYear(date.year) ? 1 : 2) : 0;
    const int64_t n = date.day + daysOfMonths(date.month) - february + daysOfYears(int64_t{date.year} - 1);
    return static_cast<int32_t>(static_cast<uint32_t>(n));
}

CalendarDate dateOfDayNumber(int32_t number)
{
    const int64_t n = number;
    int64_t year = n * 400 / 146097;
    while (daysOfYears(year) < n) ++year;
    int64_t d = n - daysOfYears(year - 1);
    if (d > 59) {
        d += 2;
        if (isLeapYear(year)) d -= d > 62 ? 1 : 2;
    }
    const int64_t month = (100 * d + 3007) / 3057;
    return {static_cast<int32_t>(d - daysOfMonths(month)), static_cast<int32_t>(month), static_cast<int32_t>(year)};
}

}  // namespace movalt::values
