/*
 * Checks how numbers stored by other processors become native ones, and how exported numbers are
 * written as text. The byte and word samples are small enough to work out on paper and are
 * compared exactly. The export test steers the result through LC_ALL alone and never calls
 * setlocale.
 */
#include <clocale>
#include <cstring>
#include <locale.h>

#include <gtest/gtest.h>

#include "data/export_string_value.h"
#include "data/processor_formats.h"
#include "platform/testing/temp_dir.h"

using movalt::platform::testing::ScopedEnv;

TEST(ProcessorFormats, ByteOrdersOfTheThreeProcessors)
{
    const unsigned char one[] = {0x3F, 0x80, 0x00, 0x00};
    EXPECT_EQ(SGIToFloat(one), 1.0f);
    const unsigned char minusTwo[] = {0xFF, 0xFE};
    EXPECT_EQ(SGIToInt16(minusTwo), -2);
    const unsigned char twoFiftySix[] = {0x00, 0x00, 0x01, 0x00};
    EXPECT_EQ(SGIToLong(twoFiftySix), 256);

    EXPECT_EQ(C3DToInt(0x0100, 3), 1u);
    EXPECT_EQ(C3DToInt(0xFFFF, 1), 65535u);
    EXPECT_EQ(C3DToInt(0x1234, 2), 0x1234u);

    const unsigned char intelOne[] = {0x00, 0x00, 0x80, 0x3F};
    EXPECT_EQ(C3DToFloat(intelOne, 1), 1.0f);
    EXPECT_EQ(C3DToFloat(one, 3), 1.0f);
    EXPECT_EQ(C3DToFloat(intelOne, 9), 0.0f) << "an unknown processor";
    EXPECT_EQ(C3DToFloat(0x0000, 0x3F80, 1), 1.0f) << "low word first";
    EXPECT_EQ(C3DToFloat(0x4080, 0x0000, 2), 1.0f) << "DEC 1.0 as two words";
}

TEST(ProcessorFormats, DecFloats)
{
    struct Case {
        unsigned char bytes[4];
        float expected;
    };
    // The first two bytes form a little-endian word: 20 42 is 0x4220, exponent field 132, so 0.625
    // * 2^(132 - 128) = 10. An IEEE single holds 10 as 0x4120, an exponent lower by 2, so fields 0
    // and 1 would drop below zero when converted.
    const Case cases[] = {
        {{0x80, 0x40, 0x00, 0x00}, 1.0f},
        {{0x00, 0x00, 0x00, 0x00}, 0.0f},
        {{0x80, 0xC0, 0x00, 0x00}, -1.0f},
        {{0x20, 0x42, 0x00, 0x00}, 10.0f},
        {{0x00, 0x40, 0x00, 0x00}, 0.5f},
        // Exponent fields 0 and 1: the DEC zero with stray bits, and a value below every normal
        // single; both must not wrap to a huge or infinite number.
        {{0x12, 0x00, 0x34, 0x56}, 0.0f},
        {{0x00, 0x80, 0x00, 0x00}, 0.0f},
        {{0xFF, 0x00, 0xFF, 0xFF}, 0.0f},
        {{0x80, 0x80, 0x00, 0x00}, 0.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(DecToFloat(c.bytes), c.expected) << int(c.bytes[0]) << " " << int(c.bytes[1]);
}

TEST(ProcessorFormats, PascalReals)
{
    struct Case {
        unsigned char bytes[6];
        float expected;
    };
    // Byte 0 is the exponent, the last byte holds the sign and the top fraction bits: 0x84 and
    // 0x20 give 1.25 * 2^(132 - 129) = 10. With exponent 0 the other bytes do not count.
    const Case cases[] = {
        {{0x81, 0, 0, 0, 0, 0x00}, 1.0f},
        {{0x81, 0, 0, 0, 0, 0x80}, -1.0f},
        {{0x80, 0, 0, 0, 0, 0x00}, 0.5f},
        {{0x84, 0, 0, 0, 0, 0x20}, 10.0f},
        {{0x00, 1, 2, 3, 4, 5}, 0.0f},
        {{0x01, 0, 0, 0, 0, 0x7F}, 0.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(PascalToFloat(c.bytes), c.expected) << int(c.bytes[0]);
}

TEST(ProcessorFormats, WordsAndTexts)
{
    char text[5];
    // Each word gives its low byte first: 0x4548 is H (0x48), then E (0x45).
    uint2str(text, 0x4548, 0x4C45);
    EXPECT_STREQ(text, "HEEL");
    uint16_t high = 0, low = 1;
    FloatToWord(high, low, 1.0f);
    EXPECT_EQ(high, 0x3F80);
    EXPECT_EQ(low, 0);
}

TEST(ExportStringValue, DecimalsInTheUserLocale)
{
    const ScopedEnv all("LC_ALL", "C");
    // Not 3.1416: four significant digits give 3.142, which a zero fills up to four decimals.
    EXPECT_EQ(ExportStringValue(3.14159, 4), "3.1420");
    EXPECT_EQ(ExportStringValue(-2.5, 2), "-2.50");
    EXPECT_EQ(ExportStringValue(1e-12, 3), "0.000");
    EXPECT_EQ(ExportStringValue(1e20, 4), "1e+20");

    // The handle only probes whether the locale is installed, so it is freed at once.
    locale_t french = newlocale(LC_NUMERIC_MASK, "fr_FR.UTF-8", static_cast<locale_t>(nullptr));
    if (!french) GTEST_SKIP() << "the fr_FR.UTF-8 locale is not installed";
    freelocale(french);
    const ScopedEnv frenchUser("LC_ALL", "fr_FR.UTF-8");
    EXPECT_EQ(ExportStringValue(3.14159, 4), "3,1420");
    EXPECT_EQ(ExportStringValue(1.5e20, 2), "1,5e+20");
}
