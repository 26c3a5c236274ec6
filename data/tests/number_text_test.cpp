#include "data/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <random>
#include <string>
#include <string_view>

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

// Short decimal numbers are read without the library; they must come out as the library reads them,
// to the last bit, and numbers that an exponent or more digits continue must not be cut short.
TEST(NumberText, DecimalNumbersReadToTheLastBit)
{
    const auto library = [](std::string_view text) {
        double value = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    const char* const texts[] = {
        "0.1",      "0.3",    "1.1",   "2.675",   "1234.25",  "0.000001",         "999999999999999",
        "0.123456789012345",  "123456789012345.6", "1234567890123456", "9007199254740993",
        "1.5e3",    "1.5E-2", "2.5.1", "7.",      "7.x",      "12ab",             "00012.50",
        "1.2e",     "3,5",    "4 5",   "0x1A",    "1.000000000000001", "0.30000000000000004",
    };
    for (const char* text : texts) {
        EXPECT_EQ(leadingReal(text), library(text)) << text;
        EXPECT_EQ(leadingReal(std::string("-") + text), -library(text)) << text;
    }
    // Every number of up to four digits and up to three places, and longer ones of many shapes.
    std::mt19937 random(7);
    for (int n = 0; n < 20000; ++n) {
        std::string text = std::to_string(random() % (n < 10000 ? 10000 : 1000000000));
        const size_t places = random() % (text.size() + 1);
        if (places > 0 && places < text.size()) text.insert(text.size() - places, ".");
        else if (places == text.size()) text = "0." + text;
        ASSERT_EQ(leadingReal(text), library(text)) << text;
    }
}

TEST(NumberText, LeadingIntegerIsHeldToThirtyTwoBits)
{
    EXPECT_EQ(leadingInteger(" 42abc"), 42);
    EXPECT_EQ(leadingInteger("-17"), -17);
    EXPECT_EQ(leadingInteger("x"), 0);
    EXPECT_EQ(leadingInteger("99999999999"), INT32_MAX);
    EXPECT_EQ(leadingInteger("-99999999999"), INT32_MIN);
    // Up to nine digits are read without the library; the tenth and what follows the digits change
    // nothing of the library's reading.
    EXPECT_EQ(leadingInteger("999999999x"), 999999999);
    EXPECT_EQ(leadingInteger("-000000007"), -7);
    EXPECT_EQ(leadingInteger("2147483647"), INT32_MAX);
    EXPECT_EQ(leadingInteger("2147483648"), INT32_MAX);
    EXPECT_EQ(leadingInteger("-2147483649"), INT32_MIN);
    EXPECT_EQ(leadingInteger("0000000000012"), 12);
    EXPECT_EQ(leadingInteger("12.9"), 12);
    bool parsed = false;
    EXPECT_EQ(leadingInteger("-", &parsed), 0);
    EXPECT_FALSE(parsed);
    EXPECT_EQ(leadingInteger("7", &parsed), 7);
    EXPECT_TRUE(parsed);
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
