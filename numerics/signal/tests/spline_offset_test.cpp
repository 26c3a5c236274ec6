#include "numerics/signal/spline_offset.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SplineOffset, ShiftsEachRunBetweenMarkers)
{
    constexpr float m = -1.0f;
    EXPECT_EQ(SplineOffset(std::vector<double>{1, 2, m, 4, 5, 6}, 0.5, m),
              (std::vector<double>{m, m, m, 4.5, 5.5, 6.5}));
    EXPECT_EQ(SplineOffset(std::vector<double>{1, 2, 3, 4, m, m, 10, 20, 30}, -0.5, m),
              (std::vector<double>{0.5, 1.5, 2.5, 3.5, m, m, 5, 15, 25}));
    EXPECT_EQ(SplineOffset(std::vector<double>(4, m), 0.5, m), std::vector<double>(4, m));
    EXPECT_TRUE(SplineOffset({}, 0.5, m).empty());
}

TEST(SplineOffset, ZeroIsTheMissingValue)
{
    // The trial convention makes 0 the missing value, so a spline value of 0 is missing whatever
    // the marker.
    EXPECT_EQ(SplineOffset(std::vector<double>{-3, -2, -1, 0, 1}, 1.0, 9.0f),
              (std::vector<double>{-2, -1, 9, 1, 2}));
}
