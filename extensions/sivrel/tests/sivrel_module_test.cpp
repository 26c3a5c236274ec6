// The built module's table and its answers to the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/testing/module_test.h"

using movalt::extensions::testing::ModuleTest;

using SivrelModule = ModuleTest;

TEST_F(SivrelModule, AddsItsThirteenFunctionsInOrder)
{
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"FFT", 1},           {"InvFFT", 1},        {"SplineOffset", 3},      {"CubicInterpolate", 3},
        {"GCV", 4},           {"CubicSpline", 3},   {"ButterworthFilter", 4}, {"AverageFilter", 4},
        {"Euler", 3},         {"Trapeze", 3},       {"Simpson", 3},           {"Differentiate", 3},
        {"SplineDiff", 3}};
    const auto added = module().exportedEntries();
    ASSERT_EQ(added.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(added[i].name, expected[i].first);
        EXPECT_EQ(added[i].argumentCount, expected[i].second);
        EXPECT_EQ(added[i].procedure, 0) << "every entry is a function";
        EXPECT_EQ(added[i].usage, "");
        EXPECT_NE(added[i].callback, nullptr);
    }
}

TEST_F(SivrelModule, NamesItselfWithoutHelpFile)
{
    EXPECT_EQ(module().displayName(), "Filter Extension");
    EXPECT_EQ(module().helpFile(), "");
}
