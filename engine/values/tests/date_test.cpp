#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "engine/values/cdate.h"
#include "engine/values/date_numbers.h"
#include "value_test_support.h"

using movalt::values::makeValue;
using namespace std::chrono;

namespace {

// An independent count: days of the proleptic Gregorian calendar, 1 January of year 1 being day 1.
int32_t referenceDayNumber(int y, unsigned m, unsigned d)
{
    return static_cast<int32_t>((sys_days{year{y} / month{m} / day{d}} - sys_days{year{1} / January / 1}).count()) + 1;
}

}  // namespace

TEST(DateNumbers, EveryDayOfYearsOneTo9999MatchesTheGregorianCalendar)
{
    auto date = makeValue<CDate>(1, 1, 1);
    int32_t expected = 1;
    for (sys_days day = sys_days{year{1} / January / 1}; day <= sys_days{year{9999} / December / 31};
         day += days{1}, ++expected) {
        const year_month_day ymd{day};
        const int32_t d = static_cast<int32_t>(static_cast<unsigned>(ymd.day()));
        const int32_t m = static_cast<int32_t>(static_cast<unsigned>(ymd.month()));
        const int32_t y = static_cast<int>(ymd.year());
        ASSERT_EQ(movalt::values::dayNumber({d, m, y}), expected) << d << "/" << m << "/" << y;
        date->set(expected);
        ASSERT_EQ(date->day(), d) << expected;
        ASSERT_EQ(date->month(), m) << expected;
        ASSERT_EQ(date->year(), y) << expected;
    }
    EXPECT_EQ(referenceDayNumber(9999, 12, 31), expected - 1);
    EXPECT_EQ(movalt::values::oleDateEpoch, referenceDayNumber(1899, 12, 30));
}

TEST(DateNumbers, LeapYears)
{
    EXPECT_TRUE(movalt::values::isLeapYear(2000));
    EXPECT_TRUE(movalt::values::isLeapYear(2024));
    EXPECT_FALSE(movalt::values::isLeapYear(1900));
    EXPECT_FALSE(movalt::values::isLeapYear(2023));
    EXPECT_EQ(makeValue<CDate>(1, 3, 2000)->i() - makeValue<CDate>(28, 2, 2000)->i(), 2);
    EXPECT_EQ(makeValue<CDate>(1, 3, 1900)->i() - makeValue<CDate>(28, 2, 1900)->i(), 1);
}

TEST(DateNumbers, AnyDayNumberGivesADateWithoutOverflow)
{
    auto date = makeValue<CDate>();
    for (const int32_t n : {0, -1, -1000000, INT32_MIN, INT32_MAX}) {
        date->set(n);
        EXPECT_GE(date->month(), 1) << n;
        EXPECT_LE(date->month(), 12) << n;
    }
    date->set(INT32_MAX);
    EXPECT_EQ(date->i(), INT32_MAX);
}

TEST(DateNumbers, TodayHasTheTimeOfCreation)
{
    const auto today = makeValue<CDate>();
    const year_month_day now{floor<days>(system_clock::now())};
    EXPECT_GE(today->year(), static_cast<int>(now.year()) - 1);
    char time[40];
    today->GetTime(time);
    EXPECT_EQ(std::strlen(time), 24u) << time;
    EXPECT_EQ(time[3], ' ');
    EXPECT_EQ(time[13], ':');
}
