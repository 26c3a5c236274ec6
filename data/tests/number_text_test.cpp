#include "data/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

using movalt::data::formatGeneral;
using movalt::data::leadingInteger;
using movalt::data::leadingReal;

TEST(NumberText, LeadingNumberAsTheCLibraryReadsIt)
{
    struct Case {
        const char* text;
        double value;
        bool parsed;
    };
    const Case cases[] = {
        {"12.5", 12.5, true},       {"  -3e2xyz", -300.0, true}, {"+7", 7.0, true},
        {"\t.5", 0.5, true},        {"abc", 0.0, false},         {"", 0.0, false},
        {"--1", 0.0, false},        {"1e999", HUGE_VAL, true},   {"-1e999", -HUGE_VAL, true},
        {"1e-999", 0.0, true},      {"10 20", 10.0, true},
    };
    for (const auto& c : cases) {
        bool parsed = !c.parsed;
        EXPECT_EQ(leadingReal(c.text, &parsed), c.value) << c.text;
        EXPECT_EQ(parsed, c.parsed) << c.text;
    }
}

TEST(NumberText, LeadingIntegerIsHeldToThirtyTwoBits)
{
    EXPECT_EQ(leadingInteger(" 42abc"), 42);
    EXPECT_EQ(leadingInteger("-17"), -17);
    EXPECT_EQ(leadingInteger("x"), 0);
    EXPECT_EQ(leadingInteger("99999999999"), INT32_MAX);
    EXPECT_EQ(leadingInteger("-99999999999"), INT32_MIN);
}

TEST(NumberText, DecimalPointIgnoresTheLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(formatGeneral(1.5), "1.5");
    EXPECT_EQ(leadingReal("1.5"), 1.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}
