#include "engine/number_formats/number_text.h"

#include <gtest/gtest.h>

#include <clocale>

using movalt::number_formats::formatSignificant;

TEST(NumberText, SignificantDigitsInTheGeneralForm)
{
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {5.0, 5, "5"},         {1500.0, 5, "1500"},      {0.0001, 5, "0.0001"},     {1e10, 5, "1e+10"},
        {123456.0, 5, "1.2346e+05"}, {-2.5, 5, "-2.5"},  {1e-5, 5, "1e-05"},        {1.0 / 3, 5, "0.33333"},
        {3.14159265, 5, "3.1416"}, {2.5, 0, "2"},        {2.5, -3, "2"},            {0.1, 17, "0.10000000000000001"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatSignificant(c.value, c.digits), c.text) << c.value;
}

TEST(NumberText, DecimalPointIgnoresTheLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(formatSignificant(1.5, 5), "1.5");
    std::setlocale(LC_NUMERIC, saved.c_str());
}
