#pragma once

#include <cstdint>

// Day numbers of the proleptic Gregorian calendar, 1 January of year 1 being day 1.
namespace movalt::values {

struct CalendarDate {
    int32_t day;
    int32_t month;
    int32_t year;
};

// Divisible by 400, or by 4 and not by 100.
bool isLeapYear(int64_t year);
int32_t dayNumber(const CalendarDate& date);
CalendarDate dateOfDayNumber(int32_t number);

// The day number of 30 December 1899, day 0 of automation dates.
inline constexpr int32_t oleDateEpoch = 693594;

}  // namespace movalt::values
