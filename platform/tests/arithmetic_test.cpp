#include "platform/arithmetic.h"

#include <gtest/gtest.h>

using namespace movalt::platform;

namespace {
constexpr int32_t minInt = std::numeric_limits<int32_t>::min();
constexpr int32_t maxInt = std::numeric_limits<int32_t>::max();
}  // namespace

TEST(Arithmetic, RealsOutsideTheIntegerRangeBecomeIntMin)
{
    struct Case {
        double value;
        int32_t expected;
    };
    for (const Case& c : {Case{2.9, 2}, Case{-2.9, -2}, Case{2147483647.0, maxInt},
                          Case{2147483647.9, maxInt}, Case{2147483648.0, minInt},
                          Case{-2147483648.0, minInt}, Case{-2147483649.0, minInt},
                          Case{1e300, minInt}, Case{-1e300, minInt}, Case{NAN, minInt},
                          Case{INFINITY, minInt}})
        EXPECT_EQ(truncToInt32(c.value), c.expected) << c.value;
    EXPECT_EQ(roundToInt32(2.5), 2);
    EXPECT_EQ(roundToInt32(3.5), 4);
}

TEST(Arithmetic, RoundingGivesHalvesTowardMinusInfinity)
{
    struct Case {
        double value;
        int32_t expected;
    };
    for (const Case& c : {Case{2.5, 2}, Case{2.6, 3}, Case{-2.5, -3}, Case{-2.4, -2}, Case{-0.5, -1}, Case{0.5, 0},
                          Case{7.0, 7}, Case{1e300, minInt}, Case{NAN, minInt}, Case{-INFINITY, minInt}})
        EXPECT_EQ(roundHalfDown(c.value), c.expected) << c.value;
}

TEST(Arithmetic, IntegerDivisionNeverTraps)
{
    EXPECT_EQ(divInt32(minInt, -1), minInt);
    EXPECT_EQ(modInt32(minInt, -1), 0);
    EXPECT_EQ(divInt32(7, 0), 0);
    EXPECT_EQ(modInt32(7, 0), 0);
    EXPECT_EQ(divInt32(-7, 2), -3);
    EXPECT_EQ(modInt32(-7, 2), -1);
    EXPECT_EQ(addInt32(maxInt, 1), minInt);
    EXPECT_EQ(subInt32(minInt, 1), maxInt);
    EXPECT_EQ(mulInt32(65536, 65536), 0);
    EXPECT_EQ(negInt32(minInt), minInt);
}
